// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/CornerValues.h"

#include <bit>

#include "render/GridWalk.h"
#include "storage/LargeArrays.h"
#include "threads/WorkShare.h"

namespace render {

using storage::TUnfilled;

using threads::TShare;
using threads::TWorkers;
namespace {

struct TPoint {
  double r, s;
};

// The distinct points of the walk, in the order first met. The walk comes
// back to most points: a cell shares two corners with the cell before it
// in its row and two with the cell above. A corner takes the point of the
// earlier corner that normally coincides with it when their bits agree (-0
// and 0 are kept apart, since a formula may tell them apart); otherwise it
// is a new point. Rounding can make such corners differ, and a point met
// again elsewhere is then merely evaluated twice, to the same values.
class WalkPoints {
 public:
  // `corners` holds the points of the walk's corners so far, room for
  // `most` points.
  WalkPoints(const TUnfilled<std::uint32_t>& corners, std::size_t most)
      : corners_(corners), points_(most) {}

  // The point of corner k of cell (i, j), the walk's n-th, at (r, s).
  std::uint32_t IndexOf(std::size_t n, std::int32_t i, std::int32_t j, int k, double r, double s) {
    if (i == 0) columns_ = j + 1;  // every row has as many cells as the first
    // How far back in the walk the same corner of the cell before lies in
    // this row, and which corner of the cell above it usually shares.
    constexpr int kBackInRow[4] = {3, 0, 0, 5};
    constexpr int kCornerAbove[4] = {3, 2, -1, -1};
    if (j > 0 && kBackInRow[k] > 0 && Same(corners_[n - kBackInRow[k]], r, s))
      return corners_[n - kBackInRow[k]];
    if (i > 0 && kCornerAbove[k] >= 0) {
      const std::uint32_t above = corners_[n - k - 4 * std::size_t(columns_) + kCornerAbove[k]];
      if (Same(above, r, s)) return above;
    }
    points_.Fill(count_, {r, s});
    return static_cast<std::uint32_t>(count_++);
  }
  const TUnfilled<TPoint>& Points() const { return points_; }
  std::size_t Count() const { return count_; }
  std::int32_t Columns() const { return columns_; }

 private:
  bool Same(std::uint32_t point, double r, double s) const {
    return std::bit_cast<std::uint64_t>(points_[point].r) == std::bit_cast<std::uint64_t>(r) &&
           std::bit_cast<std::uint64_t>(points_[point].s) == std::bit_cast<std::uint64_t>(s);
  }

  const TUnfilled<std::uint32_t>& corners_;
  TUnfilled<TPoint> points_;
  std::size_t count_ = 0;
  std::int32_t columns_ = 0;
};

// Below this many points one thread does it all: starting workers would
// cost more than they save.
constexpr std::size_t kPointsPerWorker = 2048;
// Points a thread takes at a time: some tens of microseconds of work.
constexpr std::size_t kPointsPerPiece = 256;

// x, y and z up to the first message or fault at points [first, end), at
// most a batch, written into fresh records where they are kept; a
// message's formula gives 0. Each formula is run for the batch's points
// that are still going.
void EvaluateBatch(const TRunCodes& codes, const formula::TVariables& variables,
                   const TUnfilled<TPoint>& points, TUnfilled<TValueOr<geometry::TPoint3D>>& values,
                   std::size_t first, std::size_t end) {
  constexpr std::size_t kBatch = formula::kBatchPoints;
  const std::size_t count = end - first;
  double r[kBatch], s[kBatch];
  bool pending[kBatch];
  TValueOr<geometry::TPoint3D>* result[kBatch];
  for (std::size_t n = 0; n < count; ++n) {
    r[n] = points[first + n].r;
    s[n] = points[first + n].s;
    pending[n] = true;
    result[n] = &values.Fill(first + n);
  }
  for (std::int8_t f = 0; f < 3; ++f) {
    formula::TBatchOutcome out[kBatch];
    formula::EvaluateBatch(codes[f], variables, r, s, count, pending, out);
    for (std::size_t n = 0; n < count; ++n) {
      if (!pending[n]) continue;
      if (out[n].faulted) {
        result[n]->stop = TStop{f, formula::TMessage::None, out[n].fault};
      } else if (out[n].evaluation.message != formula::TMessage::None) {
        result[n]->stop = TStop{f, out[n].evaluation.message, std::nullopt};
      } else {
        double* const coordinates[] = {&result[n]->value.x, &result[n]->value.y,
                                       &result[n]->value.z};
        *coordinates[f] = out[n].evaluation.value;
        continue;
      }
      pending[n] = false;
    }
  }
}

void EvaluateRange(const TRunCodes& codes, const render::TViewState& state,
                   const TUnfilled<TPoint>& points, TUnfilled<TValueOr<geometry::TPoint3D>>& values,
                   TShare share, const std::atomic<bool>* stop) {
  const formula::TVariables variables = state.Variables();
  for (std::size_t n = share.begin; n < share.end && !StopAsked(stop);
       n += formula::kBatchPoints)
    EvaluateBatch(codes, variables, points, values, n,
                  std::min(share.end, n + formula::kBatchPoints));
}

}  // namespace

TCornerValues::TCornerValues(const TRunCodes& codes, const render::TViewState& state,
                             std::size_t corners, TWorkers& workers,
                             const std::atomic<bool>* stop)
    : corners_(corners) {
  // 1. The walk, noting each corner's point and each point once.
  WalkPoints distinct(corners_, corners);
  double r = 0, s = 0;
  const GridSteps steps{state.R1, state.R2, state.DR, state.S1, state.S2, state.DS};
  try {
    const GridSize size = WalkGrid(steps, r, s, [&](std::int32_t i, std::int32_t j, int k) {
      corners_.Fill(count_, distinct.IndexOf(count_, i, j, k, r, s));
      ++count_;
      return true;
    });
    end_ = TWalkEnd{size.I, size.J, r, s};
  } catch (const numeric::FloatFaultError&) {
    // The sampling's own walk meets the same fault after the last corner.
  }

  columns_ = distinct.Columns();

  // 2. Each point once, a piece at a time on every thread that comes free.
  const std::size_t count = distinct.Count();
  points_ = TUnfilled<TValueOr<geometry::TPoint3D>>(count);
  const int threads = workers.ThreadsFor(count, kPointsPerWorker);
  workers.Share(count, kPointsPerPiece, threads, [&](int, TShare share) {
    EvaluateRange(codes, state, distinct.Points(), points_, share, stop);
  });
}

}  // namespace render
