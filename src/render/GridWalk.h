#pragma once
// The walk of the sampling over the parameters: R and S move by single
// additions of the steps, each rounded to a Double, so rounding accumulates
// exactly as the sampling sees it. The same walk, without evaluating
// anything, decides beforehand how many rows and columns a run will fill.

#include <cstdint>

#include "numeric/Checked.h"

namespace panel {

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

}  // namespace panel
