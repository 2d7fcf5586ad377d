// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a Start run's stop is told, the same in the panel's box and on a
// terminal: the system's text, then a line on where it arose (which
// formula and, at a point of the grid, which r and s; where in a formula
// compiling stopped; the edits and the limit a grid's message is about)
// with a few English words on the message, the formula with a caret under
// the place, and advice on what to type instead.

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "render/StartRun.h"
#include "render/ViewState.h"
#include "scene/Fields.h"

namespace messages {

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
  std::string formula;   // the text of the formula that failed, if one did
  std::string advice;    // what to type instead, in plain words; may be empty
};

// Nothing to say (all empty) when the run painted. `state` holds the steps
// the run read; `common` whether it read the formulas in common notation,
// with the `names` declared for them.
TMessageWhere MessageWhere(const render::TRunOutcome& run, const render::TViewState& state,
                           const scene::TPanelTexts& texts, bool common = false,
                           const std::string& names = {});

// The first painted cell a run with holes left out, if it left one:
// "z(r,s) at r = 4, s = 0.2: text (gloss)", or "facet at r = …, s = …:
// text" for its depth key or intensity; R and S written exactly.
std::string FirstHoleText(const render::TRunOutcome& run);

// One line for a terminal: "z(r,s) at r = 4, s = 0.2: text (gloss)", or the
// text alone when it concerns no formula or edit; after a compiling stop,
// the formula and a caret under the place on two more lines; the advice on
// one more. R and S are written exactly, so that `eval` at the same values
// repeats the failure.
std::string LocatedMessage(const render::TRunOutcome& run, const render::TViewState& state,
                           const scene::TPanelTexts& texts, bool common = false,
                           const std::string& names = {});

// Whether the formula language refused the formula the run stopped at
// itself (it does not compile, or its code is not a complete expression),
// not its value at a point.
bool FormulaRefused(const render::TRunOutcome& run);

// The translation common notation gives such a formula, for a run that
// was not in common notation; nothing when there is none.
std::optional<std::string> CommonOffer(const render::TRunOutcome& run,
                                       const scene::TPanelTexts& texts, bool common);

// Where the focus goes after the box: the edit the stop concerns; in a
// formula the caret where compiling stopped, or at the end, so that the
// next key goes on from there; a number (no caret) is selected, to be
// typed over.
struct TFocus {
  scene::field::Field field;
  std::optional<std::size_t> caret;  // in characters
};
std::optional<TFocus> FocusAfter(const render::TRunOutcome& run, const TMessageWhere& said,
                                 const scene::TPanelTexts& texts);

// The lines a box shows under the system's text: where and the gloss, the
// caret lines, the advice.
std::string BoxLines(const TMessageWhere& said);

}  // namespace messages
