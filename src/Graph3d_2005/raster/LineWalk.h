#pragma once
// The one line walk behind MarkLine, ShadeLine and the triangle fill's
// outline marks, so that all of them set exactly the same pixels for the
// same two ends.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "Graph3d_2005/raster/PixelPoint.h"
#include "platform/Bitmap.h"

namespace graph3d::raster {

constexpr int kBytesPerPixel = 3;

inline bool Inside(TPixelPoint p, int width, int height) {
  return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height;
}

// Walks the line from p1 to p2 on `bitmap` and hands every
// pixel to the painter with its first byte and its position: First(pixel,
// x, y, n) for the start, then Next(pixel, x, y) for each of the n further
// pixels. A line with an end outside the picture is dropped whole. When the
// ends are exchanged to walk left to right, the painter is told by
// Exchange() before the first pixel.
//
// The nine kinds of line fold into two loops. Where |dy| >= dx (vertical,
// diagonal and steep lines) y moves by one at every step and x by one when
// the decision value is above 0; otherwise (horizontal and flat lines) x
// moves at every step and y when the decision value is above 0. At a
// decision value of exactly 0 the minor coordinate stays. A row address is
// looked up only when the walk enters a new row.
template <class Painter>
void WalkLine(ui::TBitmap& bitmap, TPixelPoint p1, TPixelPoint p2, Painter& painter) {
  // 1. Bounds, of the bitmap written.
  if (!Inside(p1, bitmap.Width(), bitmap.Height()) || !Inside(p2, bitmap.Width(), bitmap.Height()))
    return;
  // 2. Ordering by x; a vertical line keeps its direction.
  if (p2.x < p1.x) {
    std::swap(p1, p2);
    painter.Exchange();
  }
  const std::int64_t dx = p2.x - p1.x;
  const std::int64_t ady = std::abs(p2.y - p1.y);
  const int stepY = p2.y < p1.y ? -1 : 1;

  // 3. First pixel.
  int x = p1.x, y = p1.y;
  std::uint8_t* row = bitmap.ScanLine(y);
  painter.First(row + kBytesPerPixel * x, x, y, static_cast<int>(std::max(dx, ady)));

  // 4. The pixels after the first.
  if (ady >= dx) {
    std::int64_t e = 2 * dx - ady;
    while (y != p2.y) {
      y += stepY;
      if (e > 0) {
        ++x;
        e += 2 * (dx - ady);
      } else {
        e += 2 * dx;
      }
      painter.Next(bitmap.ScanLine(y) + kBytesPerPixel * x, x, y);
    }
  } else {
    std::int64_t e = 2 * ady - dx;
    while (x != p2.x) {
      ++x;
      if (e > 0) {
        y += stepY;
        row = bitmap.ScanLine(y);
        e += 2 * (ady - dx);
      } else {
        e += 2 * ady;
      }
      painter.Next(row + kBytesPerPixel * x, x, y);
    }
  }
}

}  // namespace graph3d::raster
