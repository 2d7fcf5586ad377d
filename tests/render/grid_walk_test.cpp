// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's size is counted from the walks of R and S apart; it must be
// what walking every corner gives, including grids where rounding moves R
// within a row, grids at the arrays' edge and walks that meet a fault.

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "numeric/Checked.h"
#include "render/Facets.h"
#include "render/GridWalk.h"
#include "render/SurfaceSteps.h"

namespace {

// Every corner walked in turn, stopping at the first outside the arrays.
struct Walked {
  std::size_t corners = 0;
  bool fits = true;
  bool faulted = false;
  render::GridSize size;
};

Walked WalkEveryCorner(const render::GridSteps& g) {
  Walked out;
  double r = 0, s = 0;
  try {
    out.size = render::WalkGrid(g, r, s, [&](std::int32_t i, std::int32_t j, int) {
      ++out.corners;
      return i < render::kGridRows && j < render::kGridColumns;
    });
    out.fits = out.size.complete;
  } catch (const numeric::FloatFaultError&) {
    out.faulted = true;
  }
  return out;
}

struct WalkCase {
  std::string name;
  render::GridSteps steps;  // R1, R2, DR, S1, S2, DS
};

// A step as the program computes it: the range over the count, rounded.
double Step(double from, double to, int count) {
  return numeric::StoreDouble(numeric::Divide(static_cast<numeric::Extended>(to) - from, count));
}

TEST(GridWalk, CountedSizeIsTheSizeOfTheWholeWalk) {
  constexpr double kMax = std::numeric_limits<double>::max();
  const WalkCase cases[] = {
      {"a plain grid", {0, 6.283, Step(0, 6.283, 20), 0, 6.283, Step(0, 6.283, 10)}},
      {"the largest grid", {0, 6.283, Step(0, 6.283, 498), 0, 6.283, Step(0, 6.283, 98)}},
      {"rows and columns up to the arrays' edge", {0, 1, 1 / 498.6, 0, 1, 1 / 98.6}},
      {"one row too many", {0, 6.283, Step(0, 6.283, 499), 0, 1, Step(0, 1, 10)}},
      {"one column too many", {0, 1, Step(0, 1, 10), 0, 1, Step(0, 1, 100)}},
      {"reversed ranges", {6, 0, Step(6, 0, 20), 1, 0, Step(1, 0, 10)}},
      {"a negative count: no end", {0, 6, Step(0, 6, -20), 0, 1, Step(0, 1, 10)}},
      // R is kept in steps of 2 and moved by 3: a cell can leave it a step
      // away from where it began, and the rows are fewer than the range's.
      {"R moved by rounding", {1e16 + 2, 1e16 + 900, 3, 0, 1, Step(0, 1, 90)}},
      {"R moved the other way", {-1e16 - 2, -1e16 + 900, 3, 0, 1, Step(0, 1, 90)}},
      {"R moved and S too", {1e16 + 2, 1e16 + 900, 3, 1e16 + 2, 1e16 + 250, 3}},
      {"R too fine to move", {1, 1.000000000002, Step(1, 1.000000000002, 100000), 0, 1, 0.5}},
      {"R overflows on the way", {kMax * 0.9, kMax, kMax / 20, 0, 1, Step(0, 1, 10)}},
      {"S overflows on the way", {0, 1, Step(0, 1, 10), kMax * 0.9, kMax, kMax / 20}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Walked walked = WalkEveryCorner(c.steps);
    render::TViewState state;
    state.R1 = c.steps.R1;
    state.R2 = c.steps.R2;
    state.DR = c.steps.DR;
    state.S1 = c.steps.S1;
    state.S2 = c.steps.S2;
    state.DS = c.steps.DS;
    const render::TGridCheck check = render::CheckGrid(state, 1, 1);
    EXPECT_EQ(check.problem == render::TGridMessage::None, walked.fits);
    if (walked.fits) {
      EXPECT_EQ(check.corners, walked.corners);
    }
    if (walked.faulted) continue;
    const std::optional<render::GridSize> counted =
        render::CountGrid(c.steps, {render::kGridRows, render::kGridColumns});
    ASSERT_EQ(counted.has_value(), walked.fits);
    if (!counted) continue;
    EXPECT_EQ(counted->I, walked.size.I);
    EXPECT_EQ(counted->J, walked.size.J);
  }
}

}  // namespace
