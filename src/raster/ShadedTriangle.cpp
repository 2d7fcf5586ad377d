// SPDX-License-Identifier: GPL-3.0-or-later
// The shaded triangle: the outline is drawn in colour, and each row is
// filled between the outline's outermost pixels (RowExtents.h) with a
// colour run between the colours found there.

#include <algorithm>
#include <optional>
#include <utility>

#include "raster/Raster.h"
#include "raster/RowExtents.h"
#include "raster/RunPainter.h"

namespace raster {

using geometry::CentralProject;
using geometry::ProjectPoint;
using geometry::ScreenX;
using geometry::ScreenY;
using geometry::TPlanePoint;
using geometry::TPoint3D;
using geometry::TView;

namespace {

// An edge in colour, as ShadeLine draws it, that also widens each row's
// extent to the pixels it walks: the outline is walked once, not once to
// find its extents and again to colour it.
class EdgePainter {
 public:
  EdgePainter(image::TBitmap& picture, TRgb c1, TRgb c2, TRows rows, raster::RowExtent* extents)
      : paint_(picture, raster::InPixelOrder(c1), raster::InPixelOrder(c2), rows),
        mark_(extents) {}
  void Exchange() { paint_.Exchange(); }
  void First(int x, int y, int n) {
    mark_.First(x, y, n);
    paint_.First(x, y, n);
  }
  void Next(int x, int y) {
    mark_.Next(x, y);
    paint_.Next(x, y);
  }

 private:
  raster::RunPainter paint_;
  raster::OutlineMarker mark_;
};

// A pixel of a row, in pixel byte order: GetPixelColor, a call for each end
// of every row, took a seventh of a facet-sized triangle's time.
raster::TPixelColour PixelAt(const std::uint8_t* row, int x) {
  const std::uint8_t* pixel = row + raster::kBytesPerPixel * x;
  return {pixel[0], pixel[1], pixel[2]};
}

}  // namespace

void ShadeTriangle(image::TBitmap& picture, TPixelPoint P1, TPixelPoint P2, TPixelPoint P3,
                   TRgb c1, TRgb c2, TRgb c3, TRows rows) {
  // 1. Box, 2. painted whole or not at all.
  const std::optional<raster::TriangleBox> box =
      raster::PaintedBox(picture.Width(), picture.Height(), P1, P2, P3, rows);
  if (!box) return;

  // 3. The outline's outermost pixels on each row, noted while 4. the
  // outline is drawn in colour, edge after edge: a later edge decides a
  // shared pixel.
  raster::RowExtent* extents = raster::ClearedExtents(picture.Height(), *box);
  const std::pair<TPixelPoint, TPixelPoint> edges[] = {{P1, P2}, {P2, P3}, {P1, P3}};
  const std::pair<TRgb, TRgb> colours[] = {{c1, c2}, {c2, c3}, {c1, c3}};
  for (int e = 0; e < 3; ++e) {
    EdgePainter painter(picture, colours[e].first, colours[e].second, rows, extents);
    raster::WalkLine(picture, edges[e].first, edges[e].second, painter);
  }

  // 5. Each row between its outermost pixels, as ShadeLine along the row
  // from the colour the outline left at its left end to the one at its
  // right: the run's first pixel already has its colour; each further one
  // takes the run's next step. A row reads back only the outline this
  // triangle has just drawn on it.
  for (int y = std::max(box->minY, rows.from); y <= std::min(box->maxY, rows.to - 1); ++y) {
    const int left = extents[y].left, right = extents[y].right;
    // A row without outline is left alone; a span of one or two pixels would
    // only write back the colours just read from its ends.
    if (right - left < 2) continue;
    std::uint8_t* row = picture.ScanLine(y);
    raster::ColourRun run;
    run.Start(PixelAt(row, left), PixelAt(row, right), right - left);
    for (int x = left + 1; x <= right; ++x) {
      run.Step();
      run.Write(row + raster::kBytesPerPixel * x);
    }
  }
}

void DrawTriangle(const TView& view, image::TBitmap& picture, TPoint3D P1, TPoint3D P2, TPoint3D P3,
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

}  // namespace raster
