// SPDX-License-Identifier: GPL-3.0-or-later
// The sampling evaluates each distinct grid point once, on several threads,
// and must give exactly what evaluating corner by corner in the walk's order
// gives: the same facets, missing cells, rows and columns, stopping point,
// message or fault, and R and S where it stopped.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "render/CornerValues.h"
#include "render/GridWalk.h"
#include "render/SurfaceSteps.h"

namespace {

using geometry::TPoint3D;
using render::TViewState;
using render::TRunOutcome;

// What one sampling left behind.
struct Sampled {
  bool completed = false;
  std::optional<numeric::FloatFault> fault;
  TRunOutcome run;
  double R = 0, S = 0;
};

// Corner k of f at the current R and S: x, y and z in turn, then the depth
// key after corner 0 and the intensity after corner 3. False at a message,
// which `run` keeps with its formula; a fault is thrown.
bool ComputeCorner(const render::TRunCodes& codes, const TViewState& state, render::TFacet& f,
                   int k, TRunOutcome& run) {
  TPoint3D& p = f.Corner[k];
  double* coordinates[] = {&p.x, &p.y, &p.z};
  for (run.formula = 0; run.formula < 3; ++run.formula) {
    const auto e = formula::EvaluateFormula(codes[run.formula], state.Variables());
    *coordinates[run.formula] = e.value;
    if (e.message != formula::TMessage::None) {
      run.message = e.message;
      return false;
    }
  }
  run.formula = -1;
  if (k == 0) f.Depth = render::DepthKey(state.Eye, p);
  if (k == 3) f.Shade[0] = render::Intensity(state, f);
  return true;
}

// The plain sampling: the three formulas at every corner as the walk
// reaches it. A message or fault in a painted cell (rows 1 to I - 2,
// columns 1 to J - 2 of the grid the walk fills; every cell but row 0 and
// column 0 when the walk faults) stops it; in any other cell it leaves the
// cell missing and its remaining corners uncomputed.
Sampled OneByOne(const render::TRunCodes& codes, TViewState state, render::TFacetGrid& facets) {
  Sampled out;
  const render::GridSteps steps{state.R1, state.R2, state.DR, state.S1, state.S2, state.DS};
  std::int32_t lastRow = std::numeric_limits<std::int32_t>::max(), lastColumn = lastRow;
  try {
    double r, s;
    const render::GridSize size = render::WalkGrid(steps, r, s, [](auto...) { return true; });
    lastRow = size.I - 2;
    lastColumn = size.J - 2;
  } catch (const numeric::FloatFaultError&) {
  }
  try {
    const render::GridSize size = render::WalkGrid(
        steps, state.R, state.S, [&](std::int32_t i, std::int32_t j, int k) {
          render::TFacet& f = facets[i][j];
          if (k == 0) f.Missing = false;
          if (f.Missing) return true;
          if (i >= 1 && j >= 1 && i <= lastRow && j <= lastColumn)
            return ComputeCorner(codes, state, f, k, out.run);
          TRunOutcome unpainted;
          try {
            if (ComputeCorner(codes, state, f, k, unpainted)) return true;
          } catch (const numeric::FloatFaultError&) {
          }
          f.Missing = true;
          ++out.run.missingCells;
          return true;
        });
    out.run.I = size.I;
    out.run.J = size.J;
    out.completed = size.complete;
  } catch (const numeric::FloatFaultError& error) {
    out.fault = error.fault;
  }
  out.R = state.R;
  out.S = state.S;
  return out;
}

Sampled Shared(const render::TRunCodes& codes, TViewState state, render::TFacetGrid& facets,
               int threads) {
  Sampled out;
  try {
    const render::TGridCheck grid = render::CheckGrid(state, 1, 1);
    EXPECT_EQ(grid.problem, render::TGridMessage::None);
    threads::TWorkers workers(threads);
    const render::TCornerValues values(codes, state, grid.corners, workers);
    out.completed = render::SampleGrid(values, state, facets, out.run, workers);
    if (out.run.end == render::TRunOutcome::End::Fault) out.fault = out.run.fault;
  } catch (const numeric::FloatFaultError& error) {
    out.fault = error.fault;
  }
  out.R = state.R;
  out.S = state.S;
  return out;
}

// Every byte of the grid: corners, depth keys, intensities and the marks of
// missing cells.
void ExpectSameFacets(const render::TFacetGrid& a, const render::TFacetGrid& b,
                      const std::string& what) {
  for (int i = 0; i < render::kGridRows; ++i)
    for (int j = 0; j < render::kGridColumns; ++j)
      ASSERT_EQ(std::memcmp(&a[i][j], &b[i][j], sizeof(render::TFacet)), 0)
          << what << " at cell (" << i << ", " << j << ")";
}

// Samples on 1, 2 and 8 threads and expects the one-by-one result, which it
// returns.
Sampled ExpectOneByOneResult(const render::TRunCodes& codes, const TViewState& state,
                             const std::string& what) {
  static render::TFacetGrid reference, shared;
  std::memset(&reference, 0x5A, sizeof reference);  // what a coordinate not written keeps
  const Sampled expected = OneByOne(codes, state, reference);
  for (int threads : {1, 2, 8}) {
    std::memset(&shared, 0x5A, sizeof shared);
    const Sampled got = Shared(codes, state, shared, threads);
    const std::string where = what + ", threads " + std::to_string(threads);
    EXPECT_EQ(got.completed, expected.completed) << where;
    EXPECT_EQ(got.fault, expected.fault) << where;
    EXPECT_EQ(got.run.message, expected.run.message) << where;
    EXPECT_EQ(got.run.formula, expected.run.formula) << where;
    EXPECT_EQ(got.run.I, expected.run.I) << where;
    EXPECT_EQ(got.run.J, expected.run.J) << where;
    EXPECT_EQ(got.run.missingCells, expected.run.missingCells) << where;
    EXPECT_EQ(got.R, expected.R) << where;
    EXPECT_EQ(got.S, expected.S) << where;
    ExpectSameFacets(shared, reference, where);
  }
  return expected;
}

render::TRunCodes Compiled(const std::array<const char*, 3>& formulas) {
  render::TRunCodes codes;
  for (int f = 0; f < 3; ++f)
    EXPECT_EQ(formula::CompileFormula(formulas[f], codes[f]), formula::TMessage::None);
  return codes;
}

TEST(Sampling, DistinctPointsOnAnyThreadsGiveTheOneByOneResult) {
  const char* formulas[] = {"sin(r)*(4+2*cos(s))", "r*s", "sqrt(3-r)", "ln(s-3)",
                            "1/(r-1)",             "fa(r*2)", "exp(r*s*60)", "tan(r)",
                            "r^s",                 "arcsin(s/4)", "1+",  "2",
                            "sqrt(r)",             "sqrt(s)",
                            "exp(r*300)/exp(690)"};  // faults at r > 2.37, else small
  std::mt19937 random(20261214);
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const auto value = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  // Whole, whole with cells missing, at a message, at a fault in a formula,
  // at a fault in a depth key or intensity: each must occur.
  int ended[5] = {};
  for (int scene = 0; scene < 60; ++scene) {
    std::array<const char*, 3> picked;
    std::string what = "scene " + std::to_string(scene) + ":";
    for (const char*& formula : picked) {
      formula = formulas[pick(std::size(formulas))];
      what += std::string(" ") + formula;
    }
    TViewState state;
    geometry::SetView(state, value(0, 360), value(-89, 89), value(5, 30));
    state.Light = geometry::SetLight(value(0, 360), value(-89, 89));
    // A range from 0 makes sqrt(r) or sqrt(s) fail in row or column 0 alone.
    state.R1 = pick(3) == 0 ? 0 : value(-3, 3);
    state.R2 = state.R1 + value(-1, 6);
    state.S1 = pick(3) == 0 ? 0 : value(-3, 3);
    state.S2 = state.S1 + value(-1, 6);
    // Up to 12,000 cells, so that the larger grids are split among threads.
    state.DR = (state.R2 - state.R1) / (1 + pick(200));
    state.DS = (state.S2 - state.S1) / (1 + pick(60));
    const Sampled expected = ExpectOneByOneResult(Compiled(picked), state, what);
    ++ended[expected.fault                  ? (expected.run.formula >= 0 ? 3 : 4)
            : !expected.completed           ? 2
            : expected.run.missingCells > 0 ? 1
                                            : 0];
  }
  for (int kind : {0, 1, 2, 3, 4}) EXPECT_GT(ended[kind], 1) << "kind of ending " << kind;
}

// Cells that fail only where nothing is painted, which random scenes seldom
// give: the last row or column alone, and the row or column 0 of a walk
// that faults (its grid never ends, so only row 0 and column 0 are known
// not to be painted; the walk's fault ends the run).
TEST(Sampling, CellsFailingOnlyWhereNothingIsPaintedAreMissing) {
  constexpr double kHuge = 1.7e308, kHugest = 1.79e308;  // a step past kHugest overflows
  const struct {
    const char* what;
    std::array<const char*, 3> formulas;
    double R1, R2, S1, S2;  // in 4 segments each
    bool fault;
    std::int32_t missing;
  } cases[] = {
      {"last row", {"r", "s", "sqrt(1.25-r)"}, 0, 1, 0, 1, false, 7},
      {"last column", {"r", "s", "sqrt(1.25-s)"}, 0, 1, 0, 1, false, 7},
      {"row 0 of a walk faulting in s", {"sqrt(r)", "0", "0"}, 0, 1, kHuge, kHugest, true, 6},
      {"column 0 of a walk faulting in r", {"0", "0", "sqrt(s)"}, kHuge, kHugest, 0, 1, true, 6},
  };
  for (const auto& c : cases) {
    TViewState state;
    geometry::SetView(state, 85, 25, 15);
    state.Light = geometry::SetLight(60, 30);
    state.R1 = c.R1;
    state.R2 = c.R2;
    state.DR = (c.R2 - c.R1) / 4;
    state.S1 = c.S1;
    state.S2 = c.S2;
    state.DS = (c.S2 - c.S1) / 4;
    const Sampled expected = ExpectOneByOneResult(Compiled(c.formulas), state, c.what);
    EXPECT_EQ(expected.fault, c.fault ? std::optional(numeric::FloatFault::Overflow)
                                      : std::nullopt) << c.what;
    EXPECT_EQ(expected.completed, !c.fault) << c.what;
    EXPECT_EQ(expected.run.missingCells, c.missing) << c.what;
  }
}

}  // namespace
