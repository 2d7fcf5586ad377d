// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The formula language's names, one row each: the functions with the name
// typed, the code they are encoded and compiled as and how they compute,
// and the variables with their letter and the value they read. The encoder,
// the compiler, the evaluator and the code dump all read these two tables.

#include <cstdint>
#include <span>
#include <string_view>

#include "formula/Messages.h"
#include "numeric/Checked.h"

namespace formula {

struct TVariables;

// The threshold below which "/", "^", LN and TAN take a value for 0.
inline constexpr numeric::Extended kTiny = 1e-15L;

// Whether x equals a signed 32-bit integer; beyond that range it does not.
// Raises no fault. A whole exponent makes "^" multiply; FA takes only these.
bool WholeInt32(double x, std::int32_t& n);

// A function of one value. `apply` gives its value at x, or sets `failure`
// (and returns 0) where it is not defined.
struct TBuiltin {
  std::string_view name;  // in capitals, as the encoder sees it
  std::uint8_t code;      // the item code, one byte above 0x7F
  double (*apply)(double x, TMessage& failure);
};

// The functions, in the order their names are searched.
std::span<const TBuiltin> Builtins();

// The function of that name or code, or null.
const TBuiltin* BuiltinNamed(std::string_view name);
const TBuiltin* BuiltinCoded(std::uint8_t code);

// PI is no function: it stands for the Double nearest to pi, and its code is
// compiled as that number.
inline constexpr std::string_view kPiName = "PI";
inline constexpr std::uint8_t kPiCode = 'P';

// A variable: the letter the formula uses and the value it reads. R and S
// are the parameters the Start command moves over the grid; the others are
// never set and read as 0.
struct TVariable {
  char letter;
  double TVariables::*value;
  bool parameter;
};

std::span<const TVariable> Variables();

// The variable of that letter (upper case), or null.
const TVariable* VariableLettered(char letter);

}  // namespace formula
