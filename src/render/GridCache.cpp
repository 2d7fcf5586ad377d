// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/GridCache.h"

#include <bit>

#include "render/TypedRange.h"

namespace render {

TGridKey GridKey(const std::array<std::string, 3>& formulas, const TViewState& state,
                 std::int32_t SegmR, std::int32_t SegmS) {
  // As bits, a NaN matches itself too, which it would not as a double.
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  return {formulas,
          {bits(state.R1), bits(state.R2), bits(state.S1), bits(state.S2), bits(state.DR),
           bits(state.DS)},
          SegmR,
          SegmS,
          {bits(state.VarX), bits(state.VarY), bits(state.VarZ), bits(state.VarK), bits(state.VarN),
           bits(state.VarT)}};
}

std::shared_ptr<const TCornerValues> TGridCache::Values(const TGridKey& key,
                                                        const TRunCodes& codes,
                                                        const render::TViewState& state,
                                                        std::size_t corners, threads::TWorkers& workers,
                                                        const std::atomic<bool>* stop) {
  {
    // Held for the lookup only, so a long evaluation blocks nobody. Two threads that miss together
    // both evaluate, and the later one's result stays.
    const std::lock_guard lock(mutex_);
    if (values_ && key_ == key) return values_;
  }
  auto values = std::make_shared<const TCornerValues>(codes, state, corners, workers, stop);
  if (StopAsked(stop)) return nullptr;  // some points may be unevaluated
  // values_ is then never set, so the caller holds the only reference and frees the memory by
  // dropping it.
  if (keeps_ == Keeps::Nothing) return values;
  const std::lock_guard lock(mutex_);
  // Key and values change under one lock, so no lookup pairs a key with another grid's values. A
  // run still using the former values keeps them alive through its own pointer.
  key_ = key;
  values_ = values;
  return values;
}

std::shared_ptr<const TTypedPoints> TGridCache::TypedPoints(const TGridKey& key,
                                                            const TRunCodes& codes,
                                                            const render::TViewState& state,
                                                            std::int32_t rows,
                                                            std::int32_t columns,
                                                            const std::atomic<bool>* stop) {
  {
    // The typed points have a key of their own, so keeping them does not displace the walk's
    // values, nor the reverse.
    const std::lock_guard lock(mutex_);
    if (typed_ && typedKey_ == key) return typed_;
  }
  auto points = std::make_shared<const TTypedPoints>(codes, state, rows, columns, stop);
  // Unlike in Values, the points themselves are asked whether they are complete, not the stop
  // flag.
  if (!points->Whole(rows)) return nullptr;  // stopped
  if (keeps_ == Keeps::Nothing) return points;
  const std::lock_guard lock(mutex_);
  typedKey_ = key;
  typed_ = points;
  return points;
}

}  // namespace render
