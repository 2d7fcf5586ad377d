#pragma once
// The ways a call of the formula engine or a Start run may end, and a check
// that aborts the fuzz target when something else happened.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "Graph3d_2005/formula/PostfixCode.h"
#include "numeric/FloatFault.h"

namespace fuzzing {

// What the compiler may report.
inline constexpr std::string_view kCompilerMessages[] = {
    graph3d::message::BadExpression,
    graph3d::message::BadNumber,
};

// What the evaluator may report.
inline constexpr std::string_view kEvaluatorMessages[] = {
    graph3d::message::DivisionByZero,   graph3d::message::BadPowerBase,
    graph3d::message::BadLogArgument,   graph3d::message::UndefinedTangent,
    graph3d::message::NegativeSqrt,     graph3d::message::BadArcSin,
    graph3d::message::BadArcCos,        graph3d::message::BadFactorial,
    graph3d::message::MalformedExpression,
};

// The Start command's own message for a grid beyond the facet arrays.
inline constexpr std::string_view kTooManySegments = "Příliš mnoho segmentů";

template <std::size_t N>
bool OneOf(std::string_view text, const std::string_view (&texts)[N]) {
  return std::find(std::begin(texts), std::end(texts), text) != std::end(texts);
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
