// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names common notation knows, one table: the parameters and the other
// variables, the constants, the functions of one and of two values each
// with the formula it is written as in the formula language, and the
// functions that language cannot express, with what to use instead.

#include <string_view>

#include "notation/Tree.h"

namespace notation {

struct TName {
  enum class Kind { Variable, Constant, Function, TwoFunction, Refused };
  std::string_view name;  // lower case, as typed
  Kind kind;
  // Variable: the language's letter. Refused: the advice.
  std::string_view meaning;
  TTree (*one)(TTree a) = nullptr;           // Constant (called with null), Function
  TTree (*two)(TTree a, TTree b) = nullptr;  // TwoFunction
};

// The entry of that name, or null.
const TName* FindName(std::string_view name);

// The length of the longest name that begins `run`, 0 for none.
std::size_t LongestNameAt(std::string_view run);

}  // namespace notation
