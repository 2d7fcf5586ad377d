// SPDX-License-Identifier: GPL-3.0-or-later
// The line and the shaded triangle with exact hiding. They walk the same
// pixels with the same colour runs as the plain primitives (LineWalk.h,
// ColourRun.h, RowExtents.h) and test each pixel's depth before writing it.

#include <algorithm>
#include <optional>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "raster/ColourRun.h"
#include "raster/DepthTest.h"
#include "raster/LineWalk.h"
#include "raster/RowExtents.h"
#include "raster/RunWalker.h"

namespace raster {

using geometry::TDepthPlane;

namespace {

}  // namespace

void ShadeLine(image::TBitmap& picture, TDepthBuffer& depth, const TDepthPlane& plane,
               TPixelPoint P1, TPixelPoint P2, TRgb c1, TRgb c2, TRows rows) {
  raster::RowCursor cursor(picture);
  const auto put = [&](int x, int y, const TPixelColour& start, const ColourRun* run) {
    if (rows.Contain(y) && NearerOrTied(depth.Row(y)[x], plane.At(x, y)))
      Colour(cursor.At(x, y), start, run);
  };
  RunWalker walker(InPixelOrder(c1), InPixelOrder(c2), put);
  raster::WalkLine(picture, P1, P2, walker);
}

void ShadeTriangle(image::TBitmap& picture, TDepthBuffer& depth, const TDepthPlane& plane,
                   TPixelPoint P1, TPixelPoint P2, TPixelPoint P3, TRgb c1, TRgb c2, TRgb c3,
                   TRows rows) {
  // 1. Box, 2. painted whole or not at all.
  const std::optional<raster::TriangleBox> box =
      raster::PaintedBox(picture.Width(), picture.Height(), P1, P2, P3, rows);
  if (!box) return;

  // 3. The outline's outermost pixels on each row.
  const raster::RowExtent* extents =
      raster::MarkOutline(picture.Width(), picture.Height(), P1, P2, P3, *box);

  // 4. The colours the outline, drawn edge after edge, leaves at each row's
  // ends; a later edge decides a shared pixel.
  RowEnds* ends = raster::RowEndColours(picture.Height()).data();
  const auto note = [&](int x, int y, const TPixelColour& start, const ColourRun* run) {
    if (x == extents[y].left) Colour(ends[y].left.data(), start, run);
    if (x == extents[y].right) Colour(ends[y].right.data(), start, run);
  };
  const std::pair<TPixelPoint, TPixelPoint> edges[] = {{P1, P2}, {P2, P3}, {P1, P3}};
  const std::pair<TRgb, TRgb> colours[] = {{c1, c2}, {c2, c3}, {c1, c3}};
  for (int e = 0; e < 3; ++e) {
    RunWalker walker(InPixelOrder(colours[e].first), InPixelOrder(colours[e].second), note);
    raster::WalkLine(picture, edges[e].first, edges[e].second, walker);
  }

  // 5. Each row from its left end's colour to its right end's; a row of one
  // or two pixels keeps the outline's colours.
  for (int y = std::max(box->minY, rows.from); y <= std::min(box->maxY, rows.to - 1); ++y) {
    const int left = extents[y].left, right = extents[y].right;
    std::uint8_t* row = picture.ScanLine(y);
    float* shown = depth.Row(y);
    const double rowDepth = plane.Row(y);
    if (NearerOrTied(shown[left], plane.At(left, rowDepth)))
      std::copy(ends[y].left.begin(), ends[y].left.end(), row + kBytesPerPixel * left);
    if (right - left < 2) {
      if (right > left && NearerOrTied(shown[right], plane.At(right, rowDepth)))
        std::copy(ends[y].right.begin(), ends[y].right.end(), row + kBytesPerPixel * right);
      continue;
    }
    ColourRun run;
    run.Start(ends[y].left, ends[y].right, right - left);
    for (int x = left + 1; x <= right; ++x) {
      run.Step();
      if (NearerOrTied(shown[x], plane.At(x, rowDepth))) run.Write(row + kBytesPerPixel * x);
    }
  }
}

}  // namespace raster
