// The shaded triangle: the outline is marked on the hidden picture, which
// serves as a stencil, drawn in colour on the visible picture, and each row
// is filled between its outermost marks with a colour run between the
// outline colours found there. The marks are then painted back white.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "Graph3d_2005/raster/LineWalk.h"
#include "Graph3d_2005/raster/Raster.h"

namespace graph3d {

namespace {

// On the hidden picture: the outline marks, and the white they are erased to.
constexpr std::uint8_t kMarker = 254;
constexpr std::uint8_t kClear = 255;

// The least and greatest column marked on one row; left > right while the
// row holds no mark.
struct RowExtent {
  int left, right;
};

// One extent per row of the picture, kept from call to call so that a
// triangle allocates nothing; it grows only when the picture does. Each
// thread has its own, so runs on several threads never share it.
std::vector<RowExtent>& RowExtents(int height) {
  thread_local std::vector<RowExtent> extents;
  if (extents.size() < static_cast<std::size_t>(height)) extents.resize(height);
  return extents;
}

// Sets each pixel of the walk to the marker colour and widens its row's
// extent to it. The stencil holds no other marks (they are all erased before
// a call returns), so a row's extent ends on exactly the marks that a scan
// of the row from either side would meet first.
class OutlineMarker {
 public:
  explicit OutlineMarker(RowExtent* extents) : extents_(extents) {}
  void Exchange() {}
  void First(std::uint8_t* pixel, int x, int y, int) { Next(pixel, x, y); }
  void Next(std::uint8_t* pixel, int x, int y) {
    std::fill_n(pixel, raster::kBytesPerPixel, kMarker);
    RowExtent& extent = extents_[y];
    extent.left = std::min(extent.left, x);
    extent.right = std::max(extent.right, x);
  }

 private:
  RowExtent* extents_;
};

}  // namespace

void ShadeTriangle(ui::TBitmap& picture, ui::TBitmap& stencil, TPixelPoint P1, TPixelPoint P2,
                   TPixelPoint P3, TRgb c1, TRgb c2, TRgb c3) {
  // 1. Box.
  const int minX = std::min({P1.x, P2.x, P3.x});
  const int maxX = std::max({P1.x, P2.x, P3.x});
  const int minY = std::min({P1.y, P2.y, P3.y});
  const int maxY = std::max({P1.y, P2.y, P3.y});

  // 2. A triangle is painted whole or not at all; both pictures must hold it.
  const auto outside = [&](const ui::TBitmap& b) {
    return minX < 0 || maxX >= b.Width() || minY < 0 || maxY >= b.Height();
  };
  if (outside(stencil) || outside(picture)) return;

  // 3. Marking the outline on the stencil, noting each row's outermost marks.
  const std::pair<TPixelPoint, TPixelPoint> edges[] = {{P1, P2}, {P2, P3}, {P1, P3}};
  RowExtent* extents = RowExtents(stencil.Height()).data();
  std::fill(extents + minY, extents + maxY + 1, RowExtent{maxX + 1, minX - 1});
  OutlineMarker marker(extents);
  for (const auto& [from, to] : edges) raster::WalkLine(stencil, from, to, marker);

  // 4. The same outline in colour; a later edge decides a shared pixel.
  ShadeLine(picture, P1, P2, c1, c2);
  ShadeLine(picture, P2, P3, c2, c3);
  ShadeLine(picture, P1, P3, c1, c3);

  // 5. Each row between its outermost marks.
  for (int y = minY; y <= maxY; ++y) {
    const int left = extents[y].left, right = extents[y].right;
    // A row without marks is left alone; a span of one or two pixels would
    // only write back the colours just read from its ends.
    if (right - left < 2) continue;
    ShadeLine(picture, {left, y}, {right, y}, GetPixelColor(picture, {left, y}),
              GetPixelColor(picture, {right, y}));
  }

  // 6. Erasing the marks.
  for (const auto& [from, to] : edges) MarkLine(stencil, from, to, {kClear, kClear, kClear});
}

void DrawTriangle(const TView& view, ui::TBitmap& picture, ui::TBitmap& stencil, TPoint3D P1,
                  TPoint3D P2, TPoint3D P3, TRgb c1, TRgb c2, TRgb c3) {
  // 1. Central projection of the corners, in corner order.
  const TPoint3D projected[3] = {CentralProject(view, P1), CentralProject(view, P2),
                                 CentralProject(view, P3)};

  // 2. Plane coordinates to pixels.
  TPixelPoint pixel[3];
  for (int corner = 0; corner < 3; ++corner) {
    const TPlanePoint p = ProjectPoint(view, projected[corner]);
    pixel[corner] = {ScreenX(view, p.u), ScreenY(view, p.v)};
  }

  // 3. The fill.
  ShadeTriangle(picture, stencil, pixel[0], pixel[1], pixel[2], c1, c2, c3);
}

}  // namespace graph3d
