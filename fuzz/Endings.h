// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ways a call of the formula engine or a Start run may end, and a check
// that aborts the fuzz target when something else happened.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "formula/Messages.h"
#include "numeric/FloatFault.h"

namespace fuzzing {

// Messages only the compiler gives.
inline bool IsCompilerMessage(formula::TMessage m) {
  return m == formula::TMessage::BadExpression || m == formula::TMessage::BadNumber;
}

// Messages only the evaluator gives.
inline bool IsEvaluatorMessage(formula::TMessage m) {
  return m != formula::TMessage::None && !IsCompilerMessage(m);
}

inline bool IsFaultText(std::string_view text) {
  for (auto fault : {numeric::FloatFault::DivisionByZero, numeric::FloatFault::InvalidOperation,
                     numeric::FloatFault::Overflow})
    if (text == numeric::FaultText(fault)) return true;
  return false;
}

// Aborts with `what` when `condition` does not hold; libFuzzer then keeps
// the input that did it.
inline void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

}  // namespace fuzzing
