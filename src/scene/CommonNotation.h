// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's texts as a run in common notation reads them, and what the
// common reader makes of a formula the formula language refuses.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "notation/Declarations.h"
#include "scene/Fields.h"

namespace scene {

// Each formula translated into the formula language (one the common reader
// refuses stays as typed, for the run to refuse it), and each number edit
// that holds no number but a constant expression (2pi, pi/2) the shortest
// decimal of its value. Every other text stays as typed.
// `names` are the declared names the formulas read (see
// TParameters::names); declarations that cannot be read declare none.
TPanelTexts SystemTexts(const TPanelTexts& typed, const std::string& names = {});

// A formula as a run in common notation reads it: its translation, or the
// text as typed when common notation refuses it.
std::string SystemFormula(const std::string& typed, const std::string& names = {});

// The names declared, none when the declarations cannot be read.
std::vector<notation::TDeclared> DeclaredNames(const std::string& names);

// A number edit's text as a run in common notation reads it.
std::string SystemNumber(const std::string& typed);

// The line that offers the translation of a formula the formula language
// refused: "In common notation this reads as 3*sin(r)*cos(s)".
std::string CommonReadingLine(std::string_view translated);

}  // namespace scene
