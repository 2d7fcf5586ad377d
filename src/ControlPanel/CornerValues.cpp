#include "ControlPanel/CornerValues.h"

#include <bit>

#include "ControlPanel/GridWalk.h"
#include "ControlPanel/WorkShare.h"

namespace panel {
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
  explicit WalkPoints(std::vector<std::uint32_t>& corners) : corners_(corners) {
    points_.reserve(corners.capacity());
  }

  // The point of corner k of cell (i, j), the walk at (r, s).
  std::uint32_t IndexOf(std::int32_t i, std::int32_t j, int k, double r, double s) {
    if (i == 0) columns_ = j + 1;  // every row has as many cells as the first
    // How far back in the walk the same corner of the cell before lies in
    // this row, and which corner of the cell above it usually shares.
    constexpr int kBackInRow[4] = {3, 0, 0, 5};
    constexpr int kCornerAbove[4] = {3, 2, -1, -1};
    const std::size_t n = corners_.size();
    if (j > 0 && kBackInRow[k] > 0 && Same(corners_[n - kBackInRow[k]], r, s))
      return corners_[n - kBackInRow[k]];
    if (i > 0 && kCornerAbove[k] >= 0) {
      const std::uint32_t above = corners_[n - k - 4 * std::size_t(columns_) + kCornerAbove[k]];
      if (Same(above, r, s)) return above;
    }
    points_.push_back({r, s});
    return static_cast<std::uint32_t>(points_.size() - 1);
  }
  const std::vector<TPoint>& Points() const { return points_; }
  std::int32_t Columns() const { return columns_; }

 private:
  bool Same(std::uint32_t point, double r, double s) const {
    return std::bit_cast<std::uint64_t>(points_[point].r) == std::bit_cast<std::uint64_t>(r) &&
           std::bit_cast<std::uint64_t>(points_[point].s) == std::bit_cast<std::uint64_t>(s);
  }

  const std::vector<std::uint32_t>& corners_;
  std::vector<TPoint> points_;
  std::int32_t columns_ = 0;
};

// Below this many points one thread does it all: starting workers would
// cost more than they save.
constexpr std::size_t kPointsPerWorker = 2048;

TPointValues Evaluate(const TRunCodes& codes, graph3d::TVariables variables) {
  TPointValues result;
  for (int f = 0; f < 3; ++f) {
    try {
      const graph3d::TEvaluation e = graph3d::EvaluateFormula(codes[f], variables);
      result.value[f] = e.value;
      if (e.message == graph3d::TMessage::None) continue;
      result.message = e.message;
    } catch (const numeric::FloatFaultError& error) {
      result.fault = true;
      result.faultKind = error.fault;
    }
    result.failed = static_cast<std::int8_t>(f);
    break;
  }
  return result;
}

void EvaluateRange(const TRunCodes& codes, const graph3d::TViewState& state,
                   const std::vector<TPoint>& points, TUnfilled<TPointValues>& values,
                   std::size_t begin, std::size_t end) {
  graph3d::TVariables variables = state.Variables();
  for (std::size_t n = begin; n < end; ++n) {
    variables.R = points[n].r;
    variables.S = points[n].s;
    values.Fill(n, Evaluate(codes, variables));
  }
}

}  // namespace

TCornerValues::TCornerValues(const TRunCodes& codes, const graph3d::TViewState& state,
                             int threads) {
  // 1. The walk, noting each corner's point and each point once.
  // The capacity check has passed: the walk visits at most four corners of
  // every cell of the facet arrays. Reserving touches no memory yet.
  constexpr std::size_t kMostCorners = std::size_t{kGridRows} * kGridColumns * 4;
  corners_.reserve(kMostCorners);
  WalkPoints distinct(corners_);
  double r = 0, s = 0;
  const GridSteps steps{state.R1, state.R2, state.DR, state.S1, state.S2, state.DS};
  try {
    WalkGrid(steps, r, s, [&](std::int32_t i, std::int32_t j, int k) {
      corners_.push_back(distinct.IndexOf(i, j, k, r, s));
      return true;
    });
  } catch (const numeric::FloatFaultError&) {
    // The sampling's own walk meets the same fault after the last corner.
  }

  columns_ = distinct.Columns();

  // 2. Each point once, in contiguous shares, one per worker.
  const std::vector<TPoint>& points = distinct.Points();
  points_ = TUnfilled<TPointValues>(points.size());
  TWorkers workers(Parts(threads, points.size(), kPointsPerWorker));
  const std::size_t share = (points.size() + workers.Parts() - 1) / workers.Parts();
  workers.Run([&](int part) {
    EvaluateRange(codes, state, points, points_, std::min(points.size(), part * share),
                  std::min(points.size(), (part + 1) * share));
  });
}

}  // namespace panel
