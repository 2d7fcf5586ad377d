// SPDX-License-Identifier: GPL-3.0-or-later
// Clearing, pixel reading and the two line primitives. MarkLine and ShadeLine share
// one line walk (LineWalk.h), so they set exactly the same pixels for the
// same two ends; the shaded triangle fill depends on that.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "raster/LineWalk.h"
#include "raster/Raster.h"
#include "raster/RunPainter.h"

namespace raster {

namespace {

// Byte offsets of the channels within a pixel.
enum Channel { kBlue = 0, kGreen = 1, kRed = 2 };

// Sets every pixel of the line to one colour.
class SolidPainter {
 public:
  SolidPainter(image::TBitmap& bitmap, TRgb colour) : cursor_(bitmap), colour_(colour) {}
  void Exchange() {}
  void First(int x, int y, int) { Next(x, y); }
  void Next(int x, int y) {
    std::uint8_t* pixel = cursor_.At(x, y);
    pixel[kBlue] = colour_.blue;
    pixel[kGreen] = colour_.green;
    pixel[kRed] = colour_.red;
  }

 private:
  RowCursor cursor_;
  TRgb colour_;
};

}  // namespace

void ClearPicture(image::TBitmap& picture, TRgb colour, const image::TSpread& spread) {
  if (picture.Width() <= 0 || picture.Height() <= 0) return;  // no pixel, perhaps no bytes
  // The first row pixel by pixel, every other row a copy of it.
  std::uint8_t* first = picture.ScanLine(0);
  for (int x = 0; x < picture.Width(); ++x) {
    first[kBytesPerPixel * x + kBlue] = colour.blue;
    first[kBytesPerPixel * x + kGreen] = colour.green;
    first[kBytesPerPixel * x + kRed] = colour.red;
  }
  const std::size_t rowBytes = std::size_t{kBytesPerPixel} * picture.Width();
  const auto copy = [&](std::size_t from, std::size_t to) {
    for (std::size_t y = std::max<std::size_t>(from, 1); y < to; ++y)
      std::memcpy(picture.ScanLine(static_cast<int>(y)), first, rowBytes);
  };
  if (spread) spread(picture.Height(), copy);
  else copy(0, picture.Height());
}

TRgb GetPixelColor(const image::TBitmap& picture, TPixelPoint P) {
  const std::uint8_t* pixel = picture.ScanLine(P.y) + kBytesPerPixel * P.x;
  return {pixel[kRed], pixel[kGreen], pixel[kBlue]};
}

void MarkLine(image::TBitmap& picture, TPixelPoint P1, TPixelPoint P2, TRgb colour) {
  SolidPainter painter(picture, colour);
  raster::WalkLine(picture, P1, P2, painter);
}

void ShadeLine(image::TBitmap& picture, TPixelPoint P1, TPixelPoint P2, TRgb c1, TRgb c2,
               TRows rows) {
  raster::RunPainter painter(picture, raster::InPixelOrder(c1), raster::InPixelOrder(c2), rows);
  raster::WalkLine(picture, P1, P2, painter);
}

}  // namespace raster
