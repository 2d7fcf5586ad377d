#pragma once
// The panel's rule for typed numbers and the 40-bit narrowing of the range
// and segment edits.

#include <string_view>

#include "numeric/Checked.h"

namespace numeric {

// Reads a typed number: optional blanks, an optional sign, digits with at
// most one '.', an optional exponent ('E' or 'e', optional sign, digits),
// and nothing after it. Invalid text is never reported: its value is the
// whole number formed by the mantissa digits read before the first
// offending character, without sign, point or exponent. Raises the
// overflow fault only when the digits do not fit the extended range.
Extended ReadNumber(std::string_view text);

// The same reading, and whether the text follows the rule: a text that does
// not, or that holds no digit at all (an empty edit reads as 0), is worth a
// warning, since its value is rarely what was meant.
struct TReading {
  Extended value = 0;
  bool follows = false;
};
TReading ReadNumberChecked(std::string_view text);

// Rounds to a 40-bit significand, ties away from zero. A magnitude below
// 2^-128 after rounding becomes 0; 2^127 or more is an overflow.
double Narrow40(Extended value);

}  // namespace numeric
