// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The formulas' values at the grid's corners outlive the run that evaluated
// them. They depend only on the formulas, on the walk over R and S and on
// the other formula variables' values (K, N and T), never on the view: a run whose
// formulas, ranges and counts match the kept ones takes the values as they
// are, each message or fault where it arose, and evaluates nothing, so its
// outcome is the outcome of evaluating again.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "render/CornerValues.h"

namespace render {

class TTypedPoints;

// What a grid's corner values were evaluated for.
struct TGridKey {
  std::array<std::string, 3> formulas;  // x, y and z as typed
  // R1, R2, S1, S2, DR and DS bit for bit: -0 and 0 start different walks.
  std::array<std::uint64_t, 6> bounds{};
  std::int32_t SegmR = 0, SegmS = 0;
  // X, Y, Z, K, N and T bit for bit.
  std::array<std::uint64_t, 6> variables{};
  bool operator==(const TGridKey&) const = default;
};

TGridKey GridKey(const std::array<std::string, 3>& formulas, const TViewState& state,
                 std::int32_t SegmR, std::int32_t SegmS);

// The last grid evaluated, with its key. Renderers may share one (a
// turntable's threads do): the values are only read once kept.
class TGridCache {
 public:
  // A renderer that runs once needs no values kept: they are then let go
  // as soon as its run has sampled them, for the painting to reuse their
  // memory.
  enum class Keeps { LastGrid, Nothing };
  explicit TGridCache(Keeps keeps = Keeps::LastGrid) : keeps_(keeps) {}

  // The kept values when `key` matches, else the values evaluated now (see
  // TCornerValues), then kept if the cache keeps any. Null when `stop` cut
  // the evaluation short: nothing is kept then.
  std::shared_ptr<const TCornerValues> Values(const TGridKey& key, const TRunCodes& codes,
                                              const render::TViewState& state,
                                              std::size_t corners, threads::TWorkers& workers,
                                              const std::atomic<bool>* stop = nullptr);

  // The same for the points of exactly the typed range (TypedRange.h),
  // kept beside the walk's values.
  std::shared_ptr<const TTypedPoints> TypedPoints(const TGridKey& key, const TRunCodes& codes,
                                                  const render::TViewState& state,
                                                  std::int32_t rows, std::int32_t columns,
                                                  const std::atomic<bool>* stop = nullptr);

 private:
  const Keeps keeps_;
  std::mutex mutex_;  // over key_ and values_, not over evaluating
  TGridKey key_;
  std::shared_ptr<const TCornerValues> values_;
  TGridKey typedKey_;
  std::shared_ptr<const TTypedPoints> typed_;
};

}  // namespace render
