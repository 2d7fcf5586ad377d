// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as people type them (.5, 5., 1e-3, 2.5E+4) written as the plain
// decimals the formula language reads, digit for digit the same value.

#include <string>
#include <string_view>

namespace notation {

struct TPlainDecimal {
  std::string digits;   // "0.001"; empty when there is a problem
  std::string problem;  // why the number cannot be written
};

// `typed`: digits with at most one point and an optional exponent. A plain
// decimal that needs no change comes back as typed.
TPlainDecimal PlainDecimal(std::string_view typed);

}  // namespace notation
