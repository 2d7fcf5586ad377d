// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The facet record, the sampled grid and the painting list's order. A
// renderer holds one grid of the system's size for all its runs; no run
// allocates memory for facets, except a run on a fine grid, whose grid is
// sized to it.

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "geometry/Point3D.h"
#include "storage/LargeArrays.h"

namespace render {

struct TFacet {
  // Corners at (r, s), (r, s + DS), (r + DR, s + DS), (r + DR, s).
  geometry::TPoint3D Corner[4];
  float Depth;     // squared distance from the eye to Corner[0]
  float Shade[4];  // light intensity at each corner
  // A corner's formula, the depth key or the intensity could not be
  // computed. Only cells that are not painted are let go missing; such a
  // cell lends no intensity to its neighbours.
  bool Missing;
};

inline constexpr int kGridRows = 501;
inline constexpr int kGridColumns = 101;
inline constexpr int kDrawListSize = 50001;  // the longest painting list

// The largest counts of a fine grid, and its rows and columns with the
// row and column of neighbours on each side and the walk's one more.
inline constexpr int kMostFineSegments = 4000;
inline constexpr int kFineGridSide = kMostFineSegments + 3;

// The sampled grid, rows along r and columns along s: kGridRows x
// kGridColumns unless made for a fine grid. Its storage is left unwritten
// (as from malloc): each facet comes to life as a run writes it, and the
// other cells keep what an earlier run left in them.
class TFacetGrid {
  static_assert(std::is_trivially_copyable_v<TFacet>);

 public:
  TFacetGrid() : TFacetGrid(kGridRows, kGridColumns) {}
  TFacetGrid(std::int32_t rows, std::int32_t columns)
      : rows_(rows), columns_(columns), storage_(Bytes(rows, columns), false) {}

  TFacet* operator[](std::int32_t i) { return Items() + std::size_t(i) * columns_; }
  const TFacet* operator[](std::int32_t i) const { return Items() + std::size_t(i) * columns_; }
  std::int32_t Rows() const { return rows_; }
  std::int32_t Columns() const { return columns_; }
  void* Data() const { return storage_.Data(); }
  std::size_t RowBytes() const { return std::size_t(columns_) * sizeof(TFacet); }
  static constexpr std::size_t Bytes(std::int32_t rows, std::int32_t columns) {
    return std::size_t(rows) * std::size_t(columns) * sizeof(TFacet);
  }

 private:
  TFacet* Items() const { return std::launder(static_cast<TFacet*>(storage_.Data())); }
  std::int32_t rows_, columns_;
  storage::TLargeStorage storage_;
};

// An entry of the painting list by its depth key. The list is kept as its
// order: an entry is made from the grid where it is needed (see
// DrawListEntry), rather than copied whole into a list of its own.
struct TDepthKey {
  float Depth;
  std::int32_t entry;  // its number before sorting
};
using TDrawOrder = std::vector<TDepthKey>;

}  // namespace render
