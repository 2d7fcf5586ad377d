// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What to type instead, in plain English, for a formula the formula
// language refused: one line added under the system's message, never in
// place of it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "formula/Messages.h"
#include "render/StartRun.h"
#include "scene/Fields.h"

namespace messages {

// Advice on `formula`, refused with `message`: at byte `stop` when
// compiling stopped there, or, for "Chybný výraz" of the evaluator, where
// the code is not a complete expression. In common notation the common
// reader's own words on the formula, at the character they concern, with
// the `names` declared for it. Empty when there is nothing to add.
std::string FormulaAdvice(std::string_view formula, formula::TMessage message,
                          std::optional<std::size_t> stop, bool common,
                          const std::string& names = {});

// Advice on a number edit's or parameter's text that is not a number; in
// common notation the common reader's words on it as a constant expression.
std::string NumberAdvice(std::string_view text, bool common);

// Advice on a grid's message about the range or count edit `about`.
std::string GridAdvice(render::TGridMessage message, scene::field::Field about);

}  // namespace messages
