// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help card on formulas: the formula language and common notation side
// by side, with examples. The command line prints it; the windows show it.

#include <string_view>

namespace notation {

std::string_view FormulaCard();

}  // namespace notation
