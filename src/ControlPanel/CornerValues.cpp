#include "ControlPanel/CornerValues.h"

#include <bit>

#include "ControlPanel/GridWalk.h"
#include "ControlPanel/WorkShare.h"

namespace panel {
namespace {

struct TPoint {
  double r, s;
};

// The distinct points in the order first met, each found again by its bits
// in an open-addressed table. Points differ when their bits differ: -0 and
// 0 are kept apart, since a formula may tell them apart. (A node-based map
// cost a tenth of the largest run in allocations alone.)
class PointTable {
 public:
  // The index of (r, s), which becomes the next one when it is new.
  std::uint32_t IndexOf(double r, double s) {
    const std::uint64_t rb = std::bit_cast<std::uint64_t>(r), sb = std::bit_cast<std::uint64_t>(s);
    for (std::size_t slot = Slot(rb, sb);; slot = (slot + 1) & (slots_.size() - 1)) {
      const std::uint32_t held = slots_[slot];
      if (held == 0) break;
      const TPoint& p = points_[held - 1];
      if (std::bit_cast<std::uint64_t>(p.r) == rb && std::bit_cast<std::uint64_t>(p.s) == sb)
        return held - 1;
    }
    points_.push_back({r, s});
    if (2 * points_.size() > slots_.size()) Grow();
    else Place(static_cast<std::uint32_t>(points_.size()));
    return static_cast<std::uint32_t>(points_.size() - 1);
  }
  const std::vector<TPoint>& Points() const { return points_; }

 private:
  std::size_t Slot(std::uint64_t rb, std::uint64_t sb) const {
    std::uint64_t h = rb * 0x9E3779B97F4A7C15u ^ sb * 0xC2B2AE3D27D4EB4Fu;
    h ^= h >> 29;
    return static_cast<std::size_t>(h) & (slots_.size() - 1);
  }
  // Puts the point numbered `held` (index + 1) in the first free slot.
  void Place(std::uint32_t held) {
    const TPoint& p = points_[held - 1];
    std::size_t slot = Slot(std::bit_cast<std::uint64_t>(p.r), std::bit_cast<std::uint64_t>(p.s));
    while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
    slots_[slot] = held;
  }
  void Grow() {
    slots_.assign(slots_.size() * 2, 0);
    for (std::uint32_t held = 1; held <= points_.size(); ++held) Place(held);
  }

  std::vector<TPoint> points_;
  std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(1 << 12);  // 0: empty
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
                   const std::vector<TPoint>& points, std::vector<TPointValues>& values,
                   std::size_t begin, std::size_t end) {
  graph3d::TVariables variables = state.Variables();
  for (std::size_t n = begin; n < end; ++n) {
    variables.R = points[n].r;
    variables.S = points[n].s;
    values[n] = Evaluate(codes, variables);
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
  PointTable distinct;
  double r = 0, s = 0;
  const GridSteps steps{state.R1, state.R2, state.DR, state.S1, state.S2, state.DS};
  try {
    WalkGrid(steps, r, s, [&](std::int32_t, std::int32_t, int) {
      corners_.push_back(distinct.IndexOf(r, s));
      return true;
    });
  } catch (const numeric::FloatFaultError&) {
    // The sampling's own walk meets the same fault after the last corner.
  }

  // 2. Each point once, in contiguous shares, one per worker.
  const std::vector<TPoint>& points = distinct.Points();
  points_.resize(points.size());
  const int parts = Parts(threads, points.size(), kPointsPerWorker);
  const std::size_t share = (points.size() + parts - 1) / parts;
  RunParts(parts, [&](int part) {
    EvaluateRange(codes, state, points, points_, std::min(points.size(), part * share),
                  std::min(points.size(), (part + 1) * share));
  });
}

}  // namespace panel
