// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Common notation: formulas as people write them in textbooks, gnuplot or
// Python (`3 sin(u) cos(v)`, `r**2`, `2pi`, `np.cosh(u)`), read and written
// out again in the formula language, which then compiles and runs them as
// any typed formula. A formula the formula language reads already comes
// back as it was typed.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace notation {

// A name declared with its value and range (see Declarations.h).
struct TDeclared {
  std::string name;  // lower case, as common notation reads letters
  double value = 0, from = 0, to = 0;
};

// Why a formula cannot be read, in words a newcomer understands, and the
// index (in bytes) of the typed character it concerns.
struct TRefusal {
  std::string message;
  std::size_t position = 0;
};

// The formula in the formula language, or why it cannot be read. Asking
// this of a formula the formula language reads (it compiles to code that
// runs to one value) gives that formula back unchanged.
// With `declared`, those names are read as their values.
std::variant<std::string, TRefusal> Translate(std::string_view typed,
                                              const std::vector<TDeclared>& declared = {});

// The same reading, always through the common reader, even for a formula
// the formula language reads: it compiles to the code the typed formula
// compiles to.
std::variant<std::string, TRefusal> Rewrite(std::string_view typed,
                                            const std::vector<TDeclared>& declared = {});

// Whether the formula language reads a formula as typed: it compiles, and
// its code runs through to one value.
bool SystemReads(std::string_view formula);

// The value of a constant expression in common notation (`2pi`, `pi/2`,
// `sqrt(2)`, `-3.5e-1`), computed as the translated formula computes it;
// a refusal for a formula that reads r or s (or any variable), or whose
// value cannot be computed.
std::variant<double, TRefusal> ConstantValue(std::string_view typed);

}  // namespace notation
