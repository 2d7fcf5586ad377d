// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The walk of the sampling over the parameters: R and S move by single
// additions of the steps, each rounded to a Double, so rounding accumulates
// exactly as the sampling sees it. The same walk, without evaluating
// anything, decides beforehand how many rows and columns a run will fill.

#include <bit>
#include <cstdint>
#include <optional>

#include "numeric/Checked.h"

namespace render {

struct GridSteps {
  double R1, R2, DR, S1, S2, DS;
};

struct GridSize {
  std::int32_t I = 0, J = 0;  // rows and columns sampled
  bool complete = true;       // false when `corner` stopped the walk
};

// Moves R and S over the grid; at each corner k (0..3) of cell (i, j) calls
// corner(i, j, k), which returns false to stop the walk.
template <class Corner>
GridSize WalkGrid(const GridSteps& g, double& R, double& S, Corner&& corner) {
  using numeric::Extended;
  using numeric::StoreDouble;
  const auto step = [](double& value, Extended by) { value = StoreDouble(value + by); };
  const Extended rEnd = static_cast<Extended>(g.R2) + g.DR;  // compared unrounded
  const Extended sEnd = static_cast<Extended>(g.S2) + g.DS;

  GridSize size;
  R = StoreDouble(static_cast<Extended>(g.R1) - g.DR);
  std::int32_t i = 0, j = 0;
  do {
    S = StoreDouble(static_cast<Extended>(g.S1) - g.DS);
    j = 0;
    do {
      if (!corner(i, j, 0)) return {i, j, false};
      step(S, g.DS);
      if (!corner(i, j, 1)) return {i, j, false};
      step(R, g.DR);
      if (!corner(i, j, 2)) return {i, j, false};
      step(S, -static_cast<Extended>(g.DS));
      if (!corner(i, j, 3)) return {i, j, false};
      step(R, -static_cast<Extended>(g.DR));
      step(S, g.DS);
      ++j;
    } while (sEnd >= S);
    step(R, g.DR);
    ++i;
  } while (rEnd >= R);
  size.I = i;
  size.J = j;
  return size;
}

// The rows and columns WalkGrid fills, found without visiting every corner,
// or nothing when it would fill more than `most` of either. S takes the same
// values in every row, so the first row's walk of S gives the columns. R
// only goes forth and back by a step in each cell, which leaves it as it
// was after a cell or two: each row's R is followed until a cell leaves it
// unchanged, as every later cell of the row then does. Any step that faults
// here faults in the walk too, but the walk may meet another first: a
// caller that needs to know where walks the grid.
inline std::optional<GridSize> CountGrid(const GridSteps& g, GridSize most) {
  using numeric::Extended;
  using numeric::StoreDouble;
  const auto step = [](double& value, Extended by) { value = StoreDouble(value + by); };
  const auto same = [](double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  };
  const Extended rEnd = static_cast<Extended>(g.R2) + g.DR;
  const Extended sEnd = static_cast<Extended>(g.S2) + g.DS;

  double S = StoreDouble(static_cast<Extended>(g.S1) - g.DS);
  std::int32_t J = 0;
  do {
    if (J == most.J) return std::nullopt;
    step(S, g.DS);
    step(S, -static_cast<Extended>(g.DS));
    step(S, g.DS);
    ++J;
  } while (sEnd >= S);

  double R = StoreDouble(static_cast<Extended>(g.R1) - g.DR);
  std::int32_t I = 0;
  do {
    if (I == most.I) return std::nullopt;
    for (std::int32_t j = 0; j < J; ++j) {
      const double before = R;
      step(R, g.DR);
      step(R, -static_cast<Extended>(g.DR));
      if (same(R, before)) break;
    }
    step(R, g.DR);
    ++I;
  } while (rEnd >= R);
  return GridSize{I, J};
}

}  // namespace render
