// The sampling evaluates each distinct grid point once, on several threads,
// and must give exactly what evaluating corner by corner in the walk's order
// gives: the same facets, rows and columns, stopping point, message or
// fault, and R and S where it stopped.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "ControlPanel/GridWalk.h"
#include "ControlPanel/SurfaceSteps.h"

namespace {

using graph3d::TPoint3D;
using graph3d::TViewState;
using panel::TRunOutcome;

// What one sampling left behind.
struct Sampled {
  bool completed = false;
  std::optional<numeric::FloatFault> fault;
  TRunOutcome run;
  double R = 0, S = 0;
};

// The plain sampling: the three formulas at every corner as the walk
// reaches it, stopping at the first message or fault.
Sampled OneByOne(const panel::TRunCodes& codes, TViewState state, panel::TFacetGrid& facets) {
  Sampled out;
  const panel::GridSteps steps{state.R1, state.R2, state.DR, state.S1, state.S2, state.DS};
  try {
    const panel::GridSize size = panel::WalkGrid(
        steps, state.R, state.S, [&](std::int32_t i, std::int32_t j, int k) {
          TPoint3D& p = facets[i][j].Corner[k];
          double* coordinates[] = {&p.x, &p.y, &p.z};
          for (out.run.formula = 0; out.run.formula < 3; ++out.run.formula) {
            const auto e = graph3d::EvaluateFormula(codes[out.run.formula], state.Variables());
            *coordinates[out.run.formula] = e.value;
            if (e.message != graph3d::TMessage::None) {
              out.run.message = e.message;
              return false;
            }
          }
          out.run.formula = -1;
          if (k == 0) facets[i][j].Depth = panel::DepthKey(state.Eye, p);
          if (k == 3) facets[i][j].Shade[0] = panel::Intensity(state, facets[i][j]);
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

Sampled Shared(const panel::TRunCodes& codes, TViewState state, panel::TFacetGrid& facets,
               int threads) {
  Sampled out;
  try {
    const panel::TGridCheck grid = panel::CheckGrid(state, 1, 1);
    EXPECT_EQ(grid.problem, graph3d::TMessage::None);
    out.completed = panel::SampleGrid(codes, state, grid.corners, facets, out.run, threads);
  } catch (const numeric::FloatFaultError& error) {
    out.fault = error.fault;
  }
  out.R = state.R;
  out.S = state.S;
  return out;
}

// Every byte of the grid: corners, depth keys and intensities.
void ExpectSameFacets(const panel::TFacetGrid& a, const panel::TFacetGrid& b,
                      const std::string& what) {
  for (int i = 0; i < panel::kGridRows; ++i)
    for (int j = 0; j < panel::kGridColumns; ++j)
      ASSERT_EQ(std::memcmp(&a[i][j], &b[i][j], sizeof(panel::TFacet)), 0)
          << what << " at cell (" << i << ", " << j << ")";
}

TEST(Sampling, DistinctPointsOnAnyThreadsGiveTheOneByOneResult) {
  const char* formulas[] = {"sin(r)*(4+2*cos(s))", "r*s", "sqrt(3-r)", "ln(s-3)",
                            "1/(r-1)",             "fa(r*2)", "exp(r*s*60)", "tan(r)",
                            "r^s",                 "arcsin(s/4)", "1+",  "2",
                            "exp(r*300)/exp(690)"};  // faults at r > 2.37, else small
  std::mt19937 random(20261214);
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const auto value = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  static panel::TFacetGrid reference, shared;
  // Whole, at a message, at a fault in a formula, at a fault in a depth key
  // or intensity: each must occur.
  int ended[4] = {};
  for (int scene = 0; scene < 60; ++scene) {
    panel::TRunCodes codes;
    std::string what = "scene " + std::to_string(scene) + ":";
    for (auto& code : codes) {
      const char* formula = formulas[pick(std::size(formulas))];
      ASSERT_EQ(graph3d::CompileFormula(formula, code), graph3d::TMessage::None);
      what += std::string(" ") + formula;
    }
    TViewState state;
    graph3d::SetView(state, value(0, 360), value(-89, 89), value(5, 30));
    state.Light = graph3d::SetLight(value(0, 360), value(-89, 89));
    state.R1 = value(-3, 3);
    state.R2 = state.R1 + value(-1, 6);
    state.S1 = value(-3, 3);
    state.S2 = state.S1 + value(-1, 6);
    // Up to 12,000 cells, so that the larger grids are split among threads.
    state.DR = (state.R2 - state.R1) / (1 + pick(200));
    state.DS = (state.S2 - state.S1) / (1 + pick(60));
    std::memset(&reference, 0x5A, sizeof reference);  // what a coordinate not written keeps
    const Sampled expected = OneByOne(codes, state, reference);
    ++ended[expected.fault ? (expected.run.formula >= 0 ? 2 : 3) : expected.completed ? 0 : 1];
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
      EXPECT_EQ(got.R, expected.R) << where;
      EXPECT_EQ(got.S, expected.S) << where;
      ExpectSameFacets(shared, reference, where);
    }
  }
  for (int kind : {0, 1, 2, 3}) EXPECT_GT(ended[kind], 1) << "kind of ending " << kind;
}

}  // namespace
