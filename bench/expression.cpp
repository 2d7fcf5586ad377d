// SPDX-License-Identifier: GPL-3.0-or-later
// The formula engine: evaluating compiled code against the same formula
// written by hand, and compiling the three default formulas.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "formula/Formula.h"
#include "numeric/Checked.h"

namespace {

constexpr const char* kDefaultFormulas[] = {"sin(r)*(4+2*cos(s))", "cos(r)*(4+2*cos(s))",
                                            "2*sin(s)"};

// Parameter values that change every iteration, so nothing can be hoisted.
struct Parameters {
  double r = 0, s = 2.6;
  // The bound is tested before the step, so a sum rounded to just under 6.28 takes one more step,
  // to about 6.59, before r returns to 0.
  void Next() {
    r = r < 6.28 ? r + 0.314 : 0;
    s = s < 6.64 ? s + 0.404 : 2.6;
  }
};

void EvaluateTorusX(benchmark::State& state) {
  formula::TPostfixCode code;
  if (formula::CompileFormula(kDefaultFormulas[0], code) != formula::TMessage::None)
    state.SkipWithError("the formula does not compile");
  Parameters p;
  for (auto _ : state) {
    formula::TEvaluation result = formula::EvaluateFormula(code, {.R = p.r, .S = p.s});
    benchmark::DoNotOptimize(result);
    p.Next();
  }
}
BENCHMARK(EvaluateTorusX);

void HandWrittenTorusX(benchmark::State& state) {
  Parameters p;
  for (auto _ : state) {
    // Makes the compiler assume p may have changed, so it cannot work out the sines and cosines
    // ahead of time.
    benchmark::DoNotOptimize(p);
    const numeric::Extended r = p.r, s = p.s;
    double value = numeric::StoreDouble(sinl(r) * (4 + 2 * cosl(s)));
    benchmark::DoNotOptimize(value);
    p.Next();
  }
}
BENCHMARK(HandWrittenTorusX);

void CompileDefaultFormula(benchmark::State& state) {
  const std::string formula = kDefaultFormulas[state.range(0)];
  state.SetLabel(formula);
  formula::TPostfixCode code;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formula::CompileFormula(formula, code));
    benchmark::DoNotOptimize(code);
  }
}
BENCHMARK(CompileDefaultFormula)->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
