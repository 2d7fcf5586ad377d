// Sampling the grid into facets, with their depth keys and intensities. The
// formulas' values come from the corners' distinct points, evaluated once
// each. The cells up to the first that cannot be filled whole are filled on
// every core; the walk then moves R and S and goes on from there corner by
// corner, so that it stops exactly where evaluating corner by corner would.

#include <algorithm>
#include <optional>
#include <vector>

#include "ControlPanel/CornerValues.h"
#include "ControlPanel/GridWalk.h"
#include "ControlPanel/LargeArrays.h"
#include "ControlPanel/SurfaceSteps.h"
#include "ControlPanel/WorkShare.h"
#include "Graph3d_2005/geometry/Vector.h"

namespace panel {

using graph3d::TPoint3D;
using graph3d::TViewState;
using numeric::Extended;

namespace {

GridSteps Steps(const TViewState& state) {
  return {state.R1, state.R2, state.DR, state.S1, state.S2, state.DS};
}

// Takes a corner's values into `p` as evaluating x, y and z in turn would
// write them: a message leaves its formula's coordinate 0, a fault leaves
// it as it was and is raised here. False at a message, which the outcome
// keeps with the formula that met it.
bool TakeCorner(const TPointValues& values, TRunOutcome& run, TPoint3D& p) {
  double* const coordinates[] = {&p.x, &p.y, &p.z};
  const int evaluated = values.failed < 0 ? 3 : values.failed;
  for (int f = 0; f < evaluated; ++f) *coordinates[f] = values.value[f];
  if (values.failed < 0) return true;
  run.formula = values.failed;
  if (values.fault) numeric::RaiseFault(values.faultKind);
  *coordinates[values.failed] = 0;
  run.message = values.message;
  return false;
}

}  // namespace

float DepthKey(const TPoint3D& eye, const TPoint3D& p) {
  const Extended dx = static_cast<Extended>(eye.x) - p.x;
  const Extended dy = static_cast<Extended>(eye.y) - p.y;
  const Extended dz = static_cast<Extended>(eye.z) - p.z;
  return numeric::StoreSingle(dx * dx + dy * dy + dz * dz);
}

float Intensity(const TViewState& state, const TFacet& f) {
  using namespace graph3d;
  const TPoint3D edge1 = VecSub(f.Corner[1], f.Corner[2]);
  const TPoint3D edge2 = VecSub(f.Corner[1], f.Corner[0]);
  const TPoint3D normal = Cross(edge1, edge2);
  const double c = CosAngle(VecSub(f.Corner[1], state.Eye), normal);
  const float shade = numeric::StoreSingle(CosAngle(normal, state.Light));
  return static_cast<Extended>(c) * shade >= 0 ? shade : 0.0f;
}

namespace {

// The corners the walk visits, or nothing when the grid does not fit.
std::optional<std::size_t> FittingCorners(const TViewState& state) {
  double r = 0, s = 0;
  std::size_t corners = 0;
  try {
    const bool fits = WalkGrid(Steps(state), r, s, [&](std::int32_t i, std::int32_t j, int) {
      ++corners;
      return i < kGridRows && j < kGridColumns;
    }).complete;
    if (!fits) return std::nullopt;
  } catch (const numeric::FloatFaultError&) {
    // The sampling itself meets the same fault at the same step.
  }
  return corners;
}

// Why one parameter's walk would never end, if it is one of the two plain
// reasons: with equal ends the step is 0; a negative count over an
// ascending range steps away from the end.
graph3d::TMessage EndlessReason(double from, double to, std::int32_t count) {
  if (from == to && count != 0) return graph3d::TMessage::ZeroRange;
  if (count < 0 && to > from) return graph3d::TMessage::NegativeCount;
  return graph3d::TMessage::None;
}

}  // namespace

TGridCheck CheckGrid(const TViewState& state, std::int32_t SegmR, std::int32_t SegmS) {
  if (const std::optional<std::size_t> corners = FittingCorners(state)) return {.corners = *corners};
  for (const graph3d::TMessage reason : {EndlessReason(state.R1, state.R2, SegmR),
                                         EndlessReason(state.S1, state.S2, SegmS)})
    if (reason != graph3d::TMessage::None) return {.problem = reason};
  return {.problem = graph3d::TMessage::TooManySegments};
}

namespace {

// Below this many cells one thread fills them all.
constexpr std::size_t kCellsPerThread = 4000;

// A cell's depth key and intensity, from its corners' values.
struct TCellKeys {
  float Depth, Shade;
};

TPoint3D Point(const TPointValues& values) {
  return {values.value[0], values.value[1], values.value[2]};
}

// The cells before the first one the sampling cannot fill whole: the walk
// stopped in it, a corner's formula stopped at a message or fault, or its
// depth key or intensity faults. Their keys are computed in contiguous
// shares, each share ending at its own first such cell, and kept aside:
// nothing is written to the grid beyond the cell where one by one the
// sampling would have stopped.
class TWholeCells {
 public:
  TWholeCells(const TViewState& state, const TCornerValues& values, TWorkers& workers)
      : keys_(values.Corners() / 4) {
    const std::size_t cells = values.Corners() / 4, parts = workers.Parts();
    const std::size_t share = (cells + parts - 1) / parts;
    std::vector<std::size_t> ends(parts);
    workers.Run([&](int part) {
      const std::size_t end = std::min(cells, (part + 1) * share);
      std::size_t c = std::min(cells, part * share);
      while (c < end && Compute(state, values, c)) ++c;
      ends[part] = c;
    });
    count_ = cells;
    for (std::size_t part = 0; part < parts; ++part)
      if (ends[part] < std::min(cells, (part + 1) * share)) {
        count_ = ends[part];
        break;
      }
  }

  std::size_t Count() const { return count_; }
  const TCellKeys& operator[](std::size_t cell) const { return keys_[cell]; }

 private:
  // False when cell c is not whole; its keys are then left unset.
  bool Compute(const TViewState& state, const TCornerValues& values, std::size_t c) {
    TFacet f;
    for (int k = 0; k < 4; ++k) {
      const TPointValues& corner = values.Corner(4 * c + k);
      if (corner.failed >= 0) return false;
      f.Corner[k] = Point(corner);
    }
    try {
      keys_.Fill(c, {DepthKey(state.Eye, f.Corner[0]), Intensity(state, f)});
    } catch (const numeric::FloatFaultError&) {
      return false;
    }
    return true;
  }

  TUnfilled<TCellKeys> keys_;
  std::size_t count_;
};

}  // namespace

bool SampleGrid(const TRunCodes& codes, TViewState& state, std::size_t corners,
                TFacetGrid& facets, TRunOutcome& run, int threads) {
  const TCornerValues values(codes, state, corners, threads);
  const std::size_t rowsUsed = corners / 4 / std::max(1, values.Columns()) + 1;
  AdviseHugePages(facets, std::min<std::size_t>(rowsUsed, kGridRows) * sizeof facets[0]);

  // 1. The whole cells, on every core.
  TWorkers workers(Parts(threads, values.Corners() / 4, kCellsPerThread));
  const TWholeCells whole(state, values, workers);
  const std::size_t share = (whole.Count() + workers.Parts() - 1) / workers.Parts();
  workers.Run([&](int part) {
    const std::size_t end = std::min(whole.Count(), (part + 1) * share);
    for (std::size_t c = part * share; c < end; ++c) {
      TFacet& f = facets[c / values.Columns()][c % values.Columns()];
      for (int k = 0; k < 4; ++k) f.Corner[k] = Point(values.Corner(4 * c + k));
      f.Depth = whole[c].Depth;
      f.Shade[0] = whole[c].Shade;
    }
  });

  // 2. Every cell whole: the walk ended where the values' own walk did.
  if (whole.Count() * 4 == values.Corners() && values.End()) {
    state.R = values.End()->R;
    state.S = values.End()->S;
    run.I = values.End()->I;
    run.J = values.End()->J;
    return true;
  }

  // 3. Else the walk again, for R and S, and the rest corner by corner, in
  // which the sampling meets its message or fault at the same point.
  const std::size_t skipped = 4 * whole.Count();
  std::size_t corner = 0;
  const GridSize size =
      WalkGrid(Steps(state), state.R, state.S, [&](std::int32_t i, std::int32_t j, int k) {
        if (corner < skipped) {
          ++corner;
          return true;
        }
        TFacet& f = facets[i][j];
        if (!TakeCorner(values.Corner(corner++), run, f.Corner[k])) return false;
        if (k == 0) f.Depth = DepthKey(state.Eye, f.Corner[0]);
        if (k == 3) f.Shade[0] = Intensity(state, f);
        return true;
      });
  run.I = size.I;
  run.J = size.J;
  return size.complete;
}

}  // namespace panel
