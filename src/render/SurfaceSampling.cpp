// SPDX-License-Identifier: GPL-3.0-or-later
// Sampling the grid into facets, with their depth keys and intensities. The
// formulas' values come from the corners' distinct points, evaluated once
// each. A cell that is not painted may fail to be computed: it is then
// missing, and the sampling goes on. The cells up to the first painted one
// that cannot be filled whole are filled on every core; the walk then moves
// R and S and goes on from there corner by corner, so that it stops exactly
// where evaluating corner by corner would.

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "scene/Fields.h"
#include "render/CornerValues.h"
#include "render/GridWalk.h"
#include "render/LargeArrays.h"
#include "render/SurfaceSteps.h"
#include "threads/WorkShare.h"
#include "geometry/Vector.h"

namespace render {

using scene::kSoftAmbient;
using threads::TShare;
using threads::TWorkers;

using geometry::TPoint3D;
using numeric::Extended;

namespace {

GridSteps Steps(const TViewState& state) {
  return {state.R1, state.R2, state.DR, state.S1, state.S2, state.DS};
}

}  // namespace

float DepthKey(const TPoint3D& eye, const TPoint3D& p) {
  const Extended dx = static_cast<Extended>(eye.x) - p.x;
  const Extended dy = static_cast<Extended>(eye.y) - p.y;
  const Extended dz = static_cast<Extended>(eye.z) - p.z;
  return numeric::StoreSingle(dx * dx + dy * dy + dz * dz);
}

float Intensity(const TViewState& state, const TFacet& f) {
  using namespace geometry;
  const TPoint3D edge1 = VecSub(f.Corner[1], f.Corner[2]);
  const TPoint3D edge2 = VecSub(f.Corner[1], f.Corner[0]);
  const TPoint3D normal = Cross(edge1, edge2);
  // The normal's length, formed where the first of the two angles needs it.
  std::optional<double> normalLength;
  const auto lengthOfNormal = [&] {
    if (!normalLength) normalLength = VecLength(normal);
    return *normalLength;
  };
  const TPoint3D toEye = VecSub(f.Corner[1], state.Eye);
  const double c = CosAngleOf(toEye, normal, [&] { return VecLength(toEye); }, lengthOfNormal);
  const float shade = numeric::StoreSingle(
      CosAngleOf(normal, state.Light, lengthOfNormal, [&] { return VecLength(state.Light); }));
  if (state.SoftLight) return SoftIntensity(c, shade);
  return static_cast<Extended>(c) * shade >= 0 ? shade : 0.0f;
}

float SoftIntensity(double c, float shade) {
  const float side = c >= 0 ? 1.0f : -1.0f;
  const float lit = std::max(0.0f, side * shade);
  return side * (kSoftAmbient + (1 - kSoftAmbient) * lit);
}

namespace {

// The corners the walk visits, or nothing when the grid does not fit:
// counted from the rows and columns, or where the walk meets a fault,
// corner by corner up to it.
std::optional<std::size_t> FittingCorners(const TViewState& state) {
  try {
    const std::optional<GridSize> size = CountGrid(Steps(state), {kGridRows, kGridColumns});
    if (!size) return std::nullopt;
    return 4 * std::size_t(size->I) * std::size_t(size->J);
  } catch (const numeric::FloatFaultError&) {
  }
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
// A walk from `from` to `to` in `count` steps that never ends, and the edit
// of the range or count that makes it so; None when the walk ends.
TGridCheck Endless(double from, double to, std::int32_t count, scene::field::Field toEdit,
                   scene::field::Field countEdit) {
  if (from == to && count != 0) return {.problem = TGridMessage::ZeroRange, .about = toEdit};
  if (count < 0 && to > from) return {.problem = TGridMessage::NegativeCount, .about = countEdit};
  return {};
}

}  // namespace

TGridCheck CheckGrid(const TViewState& state, std::int32_t SegmR, std::int32_t SegmS) {
  using namespace scene::field;
  if (const std::optional<std::size_t> corners = FittingCorners(state)) return {.corners = *corners};
  // The r side first, as the walk steps r first.
  for (const TGridCheck& endless : {Endless(state.R1, state.R2, SegmR, EditR2, EditSegmR),
                                    Endless(state.S1, state.S2, SegmS, EditS2, EditSegmS)})
    if (endless.problem != TGridMessage::None) return endless;
  // Rows are r, columns s; a count beyond the grid's names its side.
  const bool rows = std::abs(static_cast<long long>(SegmR)) > kGridRows - 3;
  return {.problem = TGridMessage::TooManySegments, .about = rows ? EditSegmR : EditSegmS};
}

namespace {

// Below this many cells one thread fills them all.
constexpr std::size_t kCellsPerThread = 4000;
// Cells a thread takes at a time: some tens of microseconds of work.
constexpr std::size_t kCellsPerPiece = 256;

// Takes corner k of cell f from its point's values as evaluating x, y and z
// in turn would write them (a message leaves its formula's coordinate 0, a
// fault leaves it as it was), then the depth key after corner 0 and the
// intensity after corner 3. False when something stopped the cell, which
// `stop` then tells: the formula at the corner, or -1 for the depth key or
// intensity. (A stop returned as an optional was built a byte at a time
// and read back whole, which stalled every corner.)
bool TakeCorner(const TViewState& state, const TValueOr<TPoint3D>& point, TFacet& f, int k,
                TStop& stop) {
  double* const coordinates[] = {&f.Corner[k].x, &f.Corner[k].y, &f.Corner[k].z};
  const double* const values[] = {&point.value.x, &point.value.y, &point.value.z};
  const int written = !point.stop ? 3 : point.stop->step + (point.stop->fault ? 0 : 1);
  for (int c = 0; c < written; ++c) *coordinates[c] = *values[c];
  if (point.stop) {
    stop = *point.stop;
    return false;
  }
  try {
    if (k == 0) f.Depth = DepthKey(state.Eye, f.Corner[0]);
    if (k == 3) f.Shade[0] = Intensity(state, f);
  } catch (const numeric::FloatFaultError& error) {
    stop = TStop{-1, formula::TMessage::None, error.fault};
    return false;
  }
  return true;
}

// What stopped a cell: the corner and what stopped it there.
struct TCellStop {
  int corner;
  TStop stop;
};

// Fills the walk's c-th cell corner by corner; whether it is whole. A
// corner that stops it leaves the cell as far as it got, marked missing,
// and is told in `stop`.
bool FillCell(const TViewState& state, const TCornerValues& values, std::size_t c, TFacet& f,
              TCellStop& stop) {
  f.Missing = false;
  for (int k = 0; k < 4; ++k) {
    if (!TakeCorner(state, values.Corner(4 * c + k), f, k, stop.stop)) {
      f.Missing = true;
      stop.corner = k;
      return false;
    }
  }
  return true;
}

// The cells painted: rows 1 to I - 2 and columns 1 to J - 2. Row 0 and
// column 0 lie a step before the ranges, and the last row and column only
// lend their intensities to their neighbours. A walk that faults fills no
// grid: then only row 0 and column 0 are known not to be painted.
class TPaintedCells {
 public:
  explicit TPaintedCells(const TCornerValues& values)
      : columns_(std::max(1, values.Columns())),
        lastRow_(values.End() ? values.End()->I - 2 : kUnbounded),
        lastColumn_(values.End() ? values.End()->J - 2 : kUnbounded) {}

  bool operator()(std::int32_t i, std::int32_t j) const {
    return i >= 1 && j >= 1 && i <= lastRow_ && j <= lastColumn_;
  }
  // The walk's c-th cell: the walk goes row by row.
  bool operator()(std::size_t c) const {
    return (*this)(static_cast<std::int32_t>(c / columns_),
                   static_cast<std::int32_t>(c % columns_));
  }

 private:
  static constexpr std::int32_t kUnbounded = std::numeric_limits<std::int32_t>::max();
  std::size_t columns_;
  std::int32_t lastRow_, lastColumn_;
};

// A cell's depth key and intensity, when it is whole.
struct TCellKeys {
  float Depth, Shade;
  bool whole;
};

// The first hole met: its corner in the walk's order and what stopped it.
struct TFirstHole {
  std::size_t corner;
  TStop stop;
};

// The cells before the first painted one that the sampling cannot fill
// whole (with holes: all cells): a corner's formula stops at a message or
// fault there, or its depth key or intensity faults. Each cell is filled on
// a scratch record, in contiguous shares, each share ending at its own
// first such painted cell; the keys are kept aside: nothing is written to
// the grid beyond the cell where one by one the sampling would have stopped.
class TSampledCells {
 public:
  TSampledCells(const TViewState& state, const TCornerValues& values,
                const TPaintedCells& painted, TWorkers& workers, int threads, bool holes)
      : keys_(values.Corners() / 4) {
    const std::size_t cells = values.Corners() / 4;
    const std::size_t pieces = (cells + kCellsPerPiece - 1) / kCellsPerPiece;
    std::vector<std::size_t> ends(pieces);  // where each piece's filling ended
    workers.Share(cells, kCellsPerPiece, threads, [&](int, TShare share) {
      std::size_t c = share.begin;
      for (; c < share.end; ++c) {
        TFacet f;
        TCellStop stop{};
        const bool whole = FillCell(state, values, c, f, stop);
        if (!whole && painted(c) && !holes) break;
        keys_.Fill(c, whole ? TCellKeys{f.Depth, f.Shade[0], true} : TCellKeys{0, 0, false});
      }
      ends[share.begin / kCellsPerPiece] = c;
    });
    count_ = cells;
    for (std::size_t piece = 0; piece < pieces; ++piece)
      if (ends[piece] < std::min(cells, (piece + 1) * kCellsPerPiece)) {
        count_ = ends[piece];
        break;
      }
    for (std::size_t c = 0; c < count_; ++c) {
      if (keys_[c].whole) continue;
      ++missing_;
      if (!painted(c)) continue;
      ++holes_;
      if (firstHole_) continue;
      TFacet f;
      TCellStop stop{};
      FillCell(state, values, c, f, stop);
      firstHole_ = TFirstHole{4 * c + stop.corner, stop.stop};
    }
  }

  std::size_t Count() const { return count_; }
  std::int32_t Missing() const { return missing_; }
  std::int32_t Holes() const { return holes_; }
  const std::optional<TFirstHole>& FirstHole() const { return firstHole_; }
  const TCellKeys& operator[](std::size_t cell) const { return keys_[cell]; }

 private:
  TUnfilled<TCellKeys> keys_;
  std::size_t count_;
  std::int32_t missing_ = 0, holes_ = 0;
  std::optional<TFirstHole> firstHole_;
};

// The first hole as the outcome tells it, at the R and S of its corner.
TRunOutcome::THole Located(const TViewState& state, const TFirstHole& first) {
  TRunOutcome::THole hole{first.stop.message, first.stop.fault, first.stop.step};
  std::size_t n = 0;
  WalkGrid(Steps(state), hole.R, hole.S, [&](std::int32_t, std::int32_t, int) {
    return n++ < first.corner;
  });
  return hole;
}

// The grid filled from the formulas' values, as SampleGrid tells.
bool FillGrid(const TCornerValues& values, TViewState& state, TFacetGrid& facets,
              TRunOutcome& run, TWorkers& workers, bool holes) {
  const TPaintedCells painted(values);

  // 1. The cells up to the first painted one that cannot be filled whole
  // (with holes: all of them), on every core; the missing ones as far as
  // they got.
  const int threads = workers.ThreadsFor(values.Corners() / 4, kCellsPerThread);
  const TSampledCells sampled(state, values, painted, workers, threads, holes);
  workers.Share(sampled.Count(), kCellsPerPiece, threads, [&](int, TShare share) {
    for (std::size_t c = share.begin; c < share.end; ++c) {
      TFacet& f = facets[c / values.Columns()][c % values.Columns()];
      if (!sampled[c].whole) {
        TCellStop stop{};
        FillCell(state, values, c, f, stop);
        continue;
      }
      for (int k = 0; k < 4; ++k) f.Corner[k] = values.Corner(4 * c + k).value;
      f.Depth = sampled[c].Depth;
      f.Shade[0] = sampled[c].Shade;
      f.Missing = false;
    }
  });
  run.missingCells = sampled.Missing();
  run.holes = sampled.Holes();
  std::optional<TFirstHole> firstHole = sampled.FirstHole();

  // 2. Every cell filled or missing: the walk ended where the values' own
  // walk did.
  if (sampled.Count() * 4 == values.Corners() && values.End()) {
    state.R = values.End()->R;
    state.S = values.End()->S;
    run.I = values.End()->I;
    run.J = values.End()->J;
    if (firstHole) run.firstHole = Located(state, *firstHole);
    return true;
  }

  // 3. Else the walk again, for R and S, and the rest corner by corner: a
  // painted cell ends the run at its message or fault, at the same point as
  // the sampling one by one, unless it may be a hole; any other goes
  // missing, the rest of its corners not taken.
  const std::size_t skipped = 4 * sampled.Count();
  std::size_t corner = 0;
  const GridSize size =
      WalkGrid(Steps(state), state.R, state.S, [&](std::int32_t i, std::int32_t j, int k) {
        if (corner < skipped) {
          ++corner;
          return true;
        }
        TFacet& f = facets[i][j];
        const TValueOr<TPoint3D>& point = values.Corner(corner++);
        if (k == 0) f.Missing = false;
        if (f.Missing) return true;
        TStop stop;
        if (TakeCorner(state, point, f, k, stop)) return true;
        if (!painted(i, j) || holes) {
          f.Missing = true;
          ++run.missingCells;
          if (painted(i, j) && run.holes++ == 0) firstHole = TFirstHole{corner - 1, stop};
          return true;
        }
        run.formula = stop.step;
        run.point = TRunOutcome::TPoint{state.R, state.S};
        if (stop.fault) run.EndAtFault(*stop.fault);
        else run.message = stop.message;
        return false;
      });
  if (run.end == TRunOutcome::End::Fault) return false;  // the run's figures stay unset
  run.I = size.I;
  run.J = size.J;
  if (firstHole) run.firstHole = Located(state, *firstHole);
  return size.complete;
}

}  // namespace

bool SampleGrid(const TCornerValues& values, TViewState& state, TFacetGrid& facets,
                TRunOutcome& run, TWorkers& workers, bool holes) {
  const std::size_t rowsUsed = values.Corners() / 4 / std::max(1, values.Columns()) + 1;
  AdviseHugePages(facets, std::min<std::size_t>(rowsUsed, kGridRows) * sizeof facets[0]);
  const TRunOutcome before = run;
  const bool complete = FillGrid(values, state, facets, run, workers, holes);
  const std::int32_t paintedCells = std::max(0, run.I - 2) * std::max(0, run.J - 2);
  if (!holes || run.holes == 0 || run.holes < paintedCells) return complete;
  // Nothing would be painted: the run ends at the first message or fault,
  // as it does without holes.
  run = before;
  return FillGrid(values, state, facets, run, workers, false);
}

}  // namespace render
