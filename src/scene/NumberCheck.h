// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's number edits must hold numbers: a Start refuses a text that
// is not one before anything is drawn, and the panel marks it while typed.

#include <string_view>

#include "scene/Fields.h"

namespace scene {

// Whether a field holds a number (every edit but the three formulas).
bool IsNumberField(field::Field f);

// Whether a text is a number by the panel's rule; one too large for the
// number range is (the run reports its overflow).
bool IsNumber(std::string_view text);

}  // namespace panel
