// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The formulas' values at the grid's corners, each distinct (R, S) evaluated
// once. The walk visits about four corners per grid point; evaluation is a
// pure function of the compiled code and R, S, so the distinct points can
// be evaluated in any order and on any number of threads, and the sampling
// then takes each corner's values in the walk's own order.

#include <cstdint>
#include <optional>
#include <vector>

#include "render/SurfaceSteps.h"
#include "storage/LargeArrays.h"
#include "render/ValueOrStop.h"
#include "threads/WorkShare.h"

namespace render {

class TCornerValues {
 public:
  // Walks the grid on copies of R and S, evaluating nothing, over its
  // `corners` corners (a walk that faults is followed up to the corner
  // before); then evaluates each distinct point once, shared among
  // `workers`. A set `stop` leaves the rest unevaluated.
  TCornerValues(const TRunCodes& codes, const render::TViewState& state, std::size_t corners,
                threads::TWorkers& workers, const std::atomic<bool>* stop = nullptr);

  // The values at the n-th corner the walk visits: x, y and z, evaluated
  // in that order up to the first message or fault (the stop's step is its
  // formula), exactly as the one-by-one sampling would.
  const TValueOr<geometry::TPoint3D>& Corner(std::size_t n) const { return points_[corners_[n]]; }
  // How many corners the walk visited, and how many cells each row has.
  std::size_t Corners() const { return count_; }
  std::int32_t Columns() const { return columns_; }

  // Where the walk ended, rows and columns filled and R and S, when it went
  // to its end without a fault.
  struct TWalkEnd {
    std::int32_t I, J;
    double R, S;
  };
  const std::optional<TWalkEnd>& End() const { return end_; }

 private:
  storage::TUnfilled<std::uint32_t> corners_;  // index into points_, in walk order
  std::size_t count_ = 0;             // corners visited
  std::int32_t columns_ = 0;
  std::optional<TWalkEnd> end_;
  storage::TUnfilled<TValueOr<geometry::TPoint3D>> points_;
};

}  // namespace render
