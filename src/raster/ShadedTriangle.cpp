// The shaded triangle: the outline is drawn in colour, and each row is
// filled between the outline's outermost pixels (RowExtents.h) with a
// colour run between the colours found there.

#include <algorithm>
#include <optional>

#include "raster/Raster.h"
#include "raster/RowExtents.h"

namespace graph3d {

void ShadeTriangle(ui::TBitmap& picture, TPixelPoint P1, TPixelPoint P2, TPixelPoint P3,
                   TRgb c1, TRgb c2, TRgb c3, TRows rows) {
  // 1. Box, 2. painted whole or not at all.
  const std::optional<raster::TriangleBox> box =
      raster::PaintedBox(picture.Width(), picture.Height(), P1, P2, P3, rows);
  if (!box) return;

  // 3. The outline's outermost pixels on each row.
  const raster::RowExtent* extents =
      raster::MarkOutline(picture.Width(), picture.Height(), P1, P2, P3, *box);

  // 4. The same outline in colour; a later edge decides a shared pixel.
  ShadeLine(picture, P1, P2, c1, c2, rows);
  ShadeLine(picture, P2, P3, c2, c3, rows);
  ShadeLine(picture, P1, P3, c1, c3, rows);

  // 5. Each row between its outermost pixels; a row reads back only the
  // outline this triangle has just drawn on it.
  for (int y = std::max(box->minY, rows.from); y <= std::min(box->maxY, rows.to - 1); ++y) {
    const int left = extents[y].left, right = extents[y].right;
    // A row without outline is left alone; a span of one or two pixels would
    // only write back the colours just read from its ends.
    if (right - left < 2) continue;
    ShadeLine(picture, {left, y}, {right, y}, GetPixelColor(picture, {left, y}),
              GetPixelColor(picture, {right, y}));
  }
}

void DrawTriangle(const TView& view, ui::TBitmap& picture, TPoint3D P1, TPoint3D P2, TPoint3D P3,
                  TRgb c1, TRgb c2, TRgb c3) {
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
  ShadeTriangle(picture, pixel[0], pixel[1], pixel[2], c1, c2, c3);
}

}  // namespace graph3d
