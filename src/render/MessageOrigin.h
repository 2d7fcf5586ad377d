// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the message or fault that stopped a Start run came from, for the
// line under the system's text: which formula and, at a point of the grid,
// which r and s; where in a formula compiling stopped; the edits and the
// limit a grid's message is about; and a few English words on the message.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "render/StartRun.h"
#include "render/ViewState.h"
#include "scene/Fields.h"

namespace render {

struct TMessageWhere {
  // "z(r,s) at r = 4, s = 0", "x(r,s) at character 11", "y(r,s)",
  // "Segments in r: 600; the grid holds at most 498 x 98 segments",
  // "Center Dist: \"abc\"" (not a number), "Segments in r: 0" (a fault of
  // the reading or the set-up), or empty when the end concerns no formula
  // or edit. Texts from outside are shown as terminal::Shown writes them.
  std::string where;
  std::string gloss;  // the message in English words; empty for a fault
  // Where compiling stopped: the character (from 0) of the formula's text.
  std::optional<std::size_t> position;
  std::size_t stop = 0;  // the same place as a byte of the text
  std::string formula;  // the text of the formula that failed, if one did
};

// Nothing to say (an empty `where` and `gloss`) when the run painted.
TMessageWhere MessageWhere(const TRunOutcome& run, const render::TViewState& state,
                           const scene::TPanelTexts& texts);

// The characters (not bytes) of UTF-8 text before byte `end`.
std::size_t CharacterCount(std::string_view text, std::size_t end);

// The formula on one line and a caret under its byte `stop` on the next,
// both after `indent`; the formula is shown as terminal::Shown writes it, and
// the caret under the first character of an escape.
std::string CaretLines(std::string_view formula, std::size_t stop, std::string_view indent);

// The first painted cell a run with holes left out, if it left one:
// "z(r,s) at r = 4, s = 0.2: text (gloss)", or "facet at r = …, s = …:
// text" for its depth key or intensity; R and S written exactly.
std::string FirstHoleText(const TRunOutcome& run);

// One line for a terminal: "z(r,s) at r = 4, s = 0.2: text (gloss)", or the
// text alone when it concerns no formula or edit; after a compiling stop,
// the formula and a caret under the place on two more lines. R and S are
// written exactly, so that `eval` at the same values repeats the failure.
std::string LocatedMessage(const TRunOutcome& run, const render::TViewState& state,
                           const scene::TPanelTexts& texts);

}  // namespace render
