// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one line walk behind MarkLine, ShadeLine and the triangle fill's
// outline, so that all of them reach exactly the same pixels for the same
// two ends.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "raster/PixelPoint.h"
#include "image/Bitmap.h"

namespace raster {

constexpr int kBytesPerPixel = 3;

inline bool Inside(TPixelPoint p, int width, int height) {
  return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height;
}

// The address of a pixel, with the row's address looked up only when the
// walk enters a new row.
class RowCursor {
 public:
  explicit RowCursor(image::TBitmap& bitmap) : bitmap_(bitmap) {}
  std::uint8_t* At(int x, int y) {
    if (y != y_) {
      y_ = y;
      row_ = bitmap_.ScanLine(y);
    }
    return row_ + kBytesPerPixel * x;
  }

 private:
  image::TBitmap& bitmap_;
  int y_ = -1;
  std::uint8_t* row_ = nullptr;
};

// Walks the line from p1 to p2 over a width x height picture and hands
// every pixel position to the painter: First(x, y, n) for the start, then
// Next(x, y) for each of the n further pixels. A line with an end outside
// the picture is dropped whole. When the ends are exchanged to walk left to
// right, the painter is told by Exchange() before the first pixel.
//
// The nine kinds of line fold into two loops. Where |dy| >= dx (vertical,
// diagonal and steep lines) y moves by one at every step and x by one when
// the decision value is above 0; otherwise (horizontal and flat lines) x
// moves at every step and y when the decision value is above 0. At a
// decision value of exactly 0 the minor coordinate stays.
template <class Painter>
void WalkAnyLine(TPixelPoint p1, TPixelPoint p2, Painter& painter);

template <class Painter>
void WalkLine(int width, int height, TPixelPoint p1, TPixelPoint p2, Painter& painter) {
  // 1. Bounds, of the picture written.
  if (!Inside(p1, width, height) || !Inside(p2, width, height)) return;
  WalkAnyLine(p1, p2, painter);
}

// Steps 2 to 4 of WalkLine for any two ends, inside the picture or not:
// the painter is handed every pixel of the line and writes only those it
// may.
template <class Painter>
void WalkAnyLine(TPixelPoint p1, TPixelPoint p2, Painter& painter) {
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
  painter.First(x, y, static_cast<int>(std::max(dx, ady)));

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
      painter.Next(x, y);
    }
  } else {
    std::int64_t e = 2 * ady - dx;
    while (x != p2.x) {
      ++x;
      if (e > 0) {
        y += stepY;
        e += 2 * (ady - dx);
      } else {
        e += 2 * ady;
      }
      painter.Next(x, y);
    }
  }
}

// The walk over a bitmap, for a painter that writes its pixels.
template <class Painter>
void WalkLine(image::TBitmap& bitmap, TPixelPoint p1, TPixelPoint p2, Painter& painter) {
  WalkLine(bitmap.Width(), bitmap.Height(), p1, p2, painter);
}

}  // namespace raster
