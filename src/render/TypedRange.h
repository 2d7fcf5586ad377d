#pragma once
// The typed range, exactly: a drawing option that samples the grid at the
// values R1 + i * DR and S1 + j * DS, the last row and column at the typed
// ends R2 and S2, and paints exactly the SegmR x SegmS cells between them.
// The system's walk adds the steps one by one and paints one row or column
// more or fewer as their rounding falls (see the README).

#include <atomic>
#include <cstdint>

#include "render/StartRun.h"
#include "render/SurfaceSteps.h"

namespace panel {

// The largest counts the grid holds with its row and column of neighbours.
inline constexpr std::int32_t kMostTypedRows = kGridRows - 2;
inline constexpr std::int32_t kMostTypedColumns = kGridColumns - 2;

// Why the typed counts give no grid: None when they do (1 to
// kMostTypedRows, 1 to kMostTypedColumns, distinct ends).
graph3d::TMessage TypedRangeProblem(const graph3d::TViewState& state, std::int32_t SegmR,
                                    std::int32_t SegmS);

// Fills `facets` for the typed range: cell (i, j), 1 <= i <= SegmR and
// 1 <= j <= SegmS, spans the i-th segment in r and the j-th in s; row
// SegmR + 1 and column SegmS + 1 repeat the last row's and column's
// intensities, so that a corner on the range's edge takes its intensity
// from the cell inside. Every grid point is evaluated once. The cells are
// taken in the order the painting list lists them, corner by corner, and
// a message or fault ends the sampling at the first met, with state.R and
// state.S at that corner, as SampleGrid tells it; with `holes` such a cell
// is left out instead, unless every cell is. Sets the outcome's I and J
// (the counts plus 2). False at a message, or when `stop` is seen.
bool SampleTypedRange(const TRunCodes& codes, graph3d::TViewState& state, std::int32_t SegmR,
                      std::int32_t SegmS, TFacetGrid& facets, TRunOutcome& run, bool holes,
                      const std::atomic<bool>* stop = nullptr);

}  // namespace panel
