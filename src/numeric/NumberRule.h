// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's rule for typed numbers and the 40-bit narrowing of the range
// and segment edits.

#include <optional>
#include <string>
#include <string_view>

#include "numeric/Checked.h"

namespace numeric {

// Reads a typed number: blanks before and after it are ignored; then an
// optional sign, digits with at most one decimal separator ('.' or ',')
// and at least one digit, and an optional exponent ('E' or 'e', an
// optional sign, digits). Nothing when the text is not a number, the
// empty text included. The digits are accumulated in extended precision and
// scaled by the power of ten once; raises the overflow fault only when they
// do not fit the extended range.
std::optional<Extended> ReadNumber(std::string_view text);

// Rounds to a 40-bit significand, ties away from zero. A magnitude below
// 2^-128 after rounding becomes 0; 2^127 or more is an overflow.
double Narrow40(Extended value);

// The shortest decimal that the number rule reads back to `value`. It reads
// through extended precision, which now and then misses the Double of the
// shortest decimal of all: then the fewest significant digits that it does
// read back (17 always do).
std::string ShortestNumberText(double value);

// The shortest decimal that a correctly rounded reader (strtod, JSON) reads
// back to `value`, as the figures and messages show a Double.
std::string RoundTripText(double value);

}  // namespace numeric
