// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The typed range, exactly: a drawing option that samples the grid at the
// values R1 + i * DR and S1 + j * DS, the last row and column at the typed
// ends R2 and S2, and paints exactly the SegmR x SegmS cells between them.
// The system's walk adds the steps one by one and paints one row or column
// more or fewer as their rounding falls (see docs/drawing-options.md).

#include <atomic>
#include <cstdint>
#include <vector>

#include "render/StartRun.h"
#include "render/SurfaceSteps.h"
#include "render/ValueOrStop.h"

namespace render {

// The largest counts the grid holds with its row and column of neighbours.
inline constexpr std::int32_t kMostTypedRows = kGridRows - 2;
inline constexpr std::int32_t kMostTypedColumns = kGridColumns - 2;

// Why the typed counts give no grid, and the edit that makes it so: no
// problem when they do (1 to kMostTypedRows, 1 to kMostTypedColumns,
// distinct ends).
TGridCheck TypedRangeProblem(const render::TViewState& state, std::int32_t SegmR,
                             std::int32_t SegmS);

// The typed range's grid points, (SegmR + 1) x (SegmS + 1), each
// evaluated once: x, y and z, or what stopped them there.
class TTypedPoints {
 public:
  // Evaluates every point, unless `stop` is seen first.
  TTypedPoints(const TRunCodes& codes, const render::TViewState& state, std::int32_t rows,
               std::int32_t columns, const std::atomic<bool>* stop = nullptr);
  // Whether every point was evaluated.
  bool Whole(std::int32_t rows) const {
    return points_.size() == std::size_t(rows + 1) * columns_;
  }
  const TValueOr<geometry::TPoint3D>& At(std::int32_t i, std::int32_t j) const {
    return points_[std::size_t(i) * columns_ + j];
  }
  double R(std::int32_t i) const { return r_[i]; }
  double S(std::int32_t j) const { return s_[j]; }

 private:
  std::size_t columns_;
  std::vector<double> r_, s_;
  std::vector<TValueOr<geometry::TPoint3D>> points_;
};

// Fills `facets` for the typed range from its `points`: cell (i, j), 1 <= i <= SegmR and
// 1 <= j <= SegmS, spans the i-th segment in r and the j-th in s; row
// SegmR + 1 and column SegmS + 1 repeat the last row's and column's
// intensities, so that a corner on the range's edge takes its intensity
// from the cell inside. The cells are
// taken in the order the painting list lists them, corner by corner, and
// a message or fault ends the sampling at the first met, with state.R and
// state.S at that corner, as SampleGrid tells it; with `holes` such a cell
// is left out instead, unless every cell is. Sets the outcome's I and J
// (the counts plus 2). False at a message.
bool SampleTypedRange(const TTypedPoints& points, render::TViewState& state, std::int32_t SegmR,
                      std::int32_t SegmS, TFacetGrid& facets, TRunOutcome& run, bool holes);

}  // namespace render
