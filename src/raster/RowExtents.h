#pragma once
// The outline of a triangle as the fill sees it: on each row, the least and
// greatest column the three edges reach. This is what marking the outline
// on a white stencil and scanning each row from both sides for the marks
// would find, without writing or erasing a stencil.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "raster/LineWalk.h"
#include "raster/PixelPoint.h"

namespace graph3d::raster {

// The least and greatest column of the outline on one row; left > right
// while the row holds none of it.
struct RowExtent {
  int left, right;
};

// One extent per row of the picture, kept from call to call so that a
// triangle allocates nothing; it grows only when the picture does. Each
// thread has its own, so that pictures can be painted side by side.
inline std::vector<RowExtent>& RowExtents(int height) {
  thread_local std::vector<RowExtent> extents;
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

// The extents of rows minY to maxY for the triangle's three edges, the
// corners lying inside a width x height picture.
inline RowExtent* MarkOutline(int width, int height, TPixelPoint P1, TPixelPoint P2,
                              TPixelPoint P3, int minX, int maxX, int minY, int maxY) {
  RowExtent* extents = RowExtents(height).data();
  std::fill(extents + minY, extents + maxY + 1, RowExtent{maxX + 1, minX - 1});
  OutlineMarker marker(extents);
  WalkLine(width, height, P1, P2, marker);
  WalkLine(width, height, P2, P3, marker);
  WalkLine(width, height, P1, P3, marker);
  return extents;
}

}  // namespace graph3d::raster
