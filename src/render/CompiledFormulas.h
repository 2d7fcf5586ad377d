// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The formulas x(r,s), y(r,s) and z(r,s) compiled for a Start run, with the
// texts they were compiled from.

#include <array>
#include <cstddef>
#include <string>

#include "formula/Formula.h"
#include "formula/PostfixCode.h"

namespace render {

// The three compiled formulas, x, y and z.
using TRunCodes = std::array<formula::TPostfixCode, 3>;

struct TCompiledFormulas {
  std::array<std::string, 3> texts;  // as compiled: the grid's values are kept by them
  TRunCodes codes;
  // The first formula that did not compile (0, 1, 2 for x, y, z) and its
  // message; -1 when all three did. Those after it are not compiled.
  int failed = -1;
  formula::TMessage message = formula::TMessage::None;
  std::size_t stop = 0;  // where in that formula's text compiling stopped, in bytes
};

// Compiles x, y and z in turn, up to the first message.
TCompiledFormulas CompileFormulas(std::array<std::string, 3> texts);

}  // namespace render
