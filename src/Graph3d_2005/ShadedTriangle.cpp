// The shaded triangle: the outline is marked on the hidden picture, which
// serves as a stencil, drawn in colour on the visible picture, and each row
// is filled between its outermost marks with a colour run between the
// outline colours found there. The marks are then painted back white.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "Graph3d_2005/Draw3D.h"
#include "Graph3d_2005/LineWalk.h"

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
// triangle allocates nothing; it grows only when the picture does.
std::vector<RowExtent>& RowExtents(int height) {
  static std::vector<RowExtent> extents;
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

void TDraw3D::ShadeTriangle(TPixelPoint P1, TPixelPoint P2, TPixelPoint P3, std::uint8_t R1c,
                            std::uint8_t G1c, std::uint8_t B1c, std::uint8_t R2c,
                            std::uint8_t G2c, std::uint8_t B2c, std::uint8_t R3c,
                            std::uint8_t G3c, std::uint8_t B3c) {
  ui::TBitmap& stencil = MemoryImage->Picture;

  // 1. Box.
  const int minX = std::min({P1.x, P2.x, P3.x});
  const int maxX = std::max({P1.x, P2.x, P3.x});
  const int minY = std::min({P1.y, P2.y, P3.y});
  const int maxY = std::max({P1.y, P2.y, P3.y});

  // 2. A triangle is painted whole or not at all.
  if (minX < 0 || maxX >= stencil.Width() || minY < 0 || maxY >= stencil.Height()) return;

  // 3. Marking the outline on the stencil, noting each row's outermost marks.
  const std::pair<TPixelPoint, TPixelPoint> edges[] = {{P1, P2}, {P2, P3}, {P1, P3}};
  RowExtent* extents = RowExtents(stencil.Height()).data();
  std::fill(extents + minY, extents + maxY + 1, RowExtent{maxX + 1, minX - 1});
  OutlineMarker marker(extents);
  for (const auto& [from, to] : edges) raster::WalkLine(*MemoryImage, from, to, marker);

  // 4. The same outline in colour; a later edge decides a shared pixel.
  ShadeLine(P1, P2, R1c, G1c, B1c, R2c, G2c, B2c);
  ShadeLine(P2, P3, R2c, G2c, B2c, R3c, G3c, B3c);
  ShadeLine(P1, P3, R1c, G1c, B1c, R3c, G3c, B3c);

  // 5. Each row between its outermost marks.
  for (int y = minY; y <= maxY; ++y) {
    const int left = extents[y].left, right = extents[y].right;
    // A row without marks is left alone; a span of one or two pixels would
    // only write back the colours just read from its ends.
    if (right - left < 2) continue;
    std::uint8_t leftRed, leftGreen, leftBlue, rightRed, rightGreen, rightBlue;
    GetPixelColor({left, y}, leftRed, leftGreen, leftBlue);
    GetPixelColor({right, y}, rightRed, rightGreen, rightBlue);
    ShadeLine({left, y}, {right, y}, leftRed, leftGreen, leftBlue, rightRed, rightGreen,
              rightBlue);
  }

  // 6. Erasing the marks.
  for (const auto& [from, to] : edges) MarkLine(from, to, kClear, kClear, kClear);
}

void TDraw3D::DrawTriangle(TPoint3D P1, TPoint3D P2, TPoint3D P3, std::uint8_t R1c,
                           std::uint8_t G1c, std::uint8_t B1c, std::uint8_t R2c,
                           std::uint8_t G2c, std::uint8_t B2c, std::uint8_t R3c,
                           std::uint8_t G3c, std::uint8_t B3c) {
  // 1. Central projection of the corners, in corner order. ProjMode is
  // always 2 here, the only projection there is, so it is not tested.
  TPoint3D projected[3];
  CentralProject(P1, projected[0]);
  CentralProject(P2, projected[1]);
  CentralProject(P3, projected[2]);

  // 2. Plane coordinates to pixels.
  TPixelPoint pixel[3];
  for (int corner = 0; corner < 3; ++corner) {
    double u, v;
    ProjectPoint(projected[corner], u, v);
    pixel[corner] = {ScreenX(u), ScreenY(v)};
  }

  // 3. The fill.
  ShadeTriangle(pixel[0], pixel[1], pixel[2], R1c, G1c, B1c, R2c, G2c, B2c, R3c, G3c, B3c);
}

}  // namespace graph3d
