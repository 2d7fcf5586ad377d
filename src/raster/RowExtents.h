// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The outline of a triangle as the fill sees it: on each row, the least and
// greatest column the three edges reach. This is what marking the outline
// on a white stencil and scanning each row from both sides for the marks
// would find, without writing or erasing a stencil.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "raster/LineWalk.h"
#include "raster/PixelPoint.h"
#include "raster/Raster.h"
#include "threads/ThreadScratch.h"

namespace raster {

// The least and greatest column of the outline on one row; left > right
// while the row holds none of it.
struct RowExtent {
  int left, right;
};

// One extent per row of the picture, kept from call to call so that a
// triangle allocates nothing; it grows only when the picture does. Each
// thread has its own, so that pictures can be painted side by side; a
// thread that cannot have it gets std::bad_alloc.
inline std::vector<RowExtent>& RowExtents(int height) {
  std::vector<RowExtent>& extents = threads::TThreadScratch<std::vector<RowExtent>>::Mine();
  if (extents.size() < static_cast<std::size_t>(height)) extents.resize(height);
  return extents;
}

// Widens each row's extent to the pixels of the walk.
class OutlineMarker {
 public:
  explicit OutlineMarker(RowExtent* extents) : extents_(extents) {}
  void Exchange() {}
  void First(int x, int y, int) { Next(x, y); }
  void Next(int x, int y) {
    RowExtent& extent = extents_[y];
    extent.left = std::min(extent.left, x);
    extent.right = std::max(extent.right, x);
  }

 private:
  RowExtent* extents_;
};

// The box around a triangle's corners.
struct TriangleBox {
  int minX, maxX, minY, maxY;
};

// The triangle's box when it is painted: a triangle is painted whole or not
// at all, so none when a corner lies outside the width x height picture,
// and none when no row of it is among `rows`.
inline std::optional<TriangleBox> PaintedBox(int width, int height, TPixelPoint P1,
                                             TPixelPoint P2, TPixelPoint P3, TRows rows) {
  const TriangleBox box{std::min({P1.x, P2.x, P3.x}), std::max({P1.x, P2.x, P3.x}),
                        std::min({P1.y, P2.y, P3.y}), std::max({P1.y, P2.y, P3.y})};
  if (box.minX < 0 || box.maxX >= width || box.minY < 0 || box.maxY >= height) return {};
  if (box.maxY < rows.from || box.minY >= rows.to) return {};
  return box;
}

// The extents of the box's rows, each holding none of the outline yet.
inline RowExtent* ClearedExtents(int height, const TriangleBox& box) {
  RowExtent* extents = RowExtents(height).data();
  std::fill(extents + box.minY, extents + box.maxY + 1, RowExtent{box.maxX + 1, box.minX - 1});
  return extents;
}

// The extents of the box's rows for the triangle's three edges.
inline RowExtent* MarkOutline(int width, int height, TPixelPoint P1, TPixelPoint P2,
                              TPixelPoint P3, const TriangleBox& box) {
  RowExtent* extents = ClearedExtents(height, box);
  OutlineMarker marker(extents);
  WalkLine(width, height, P1, P2, marker);
  WalkLine(width, height, P2, P3, marker);
  WalkLine(width, height, P1, P3, marker);
  return extents;
}

}  // namespace raster
