// Clearing, pixel reading and the two line primitives. MarkLine and ShadeLine share
// one line walk (LineWalk.h), so they set exactly the same pixels for the
// same two ends; the shaded triangle fill depends on that.

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "raster/ColourRun.h"
#include "raster/LineWalk.h"
#include "raster/Raster.h"

namespace graph3d {

namespace {

using raster::kBytesPerPixel;
using raster::RowCursor;

// Byte offsets of the channels within a pixel.
enum Channel { kBlue = 0, kGreen = 1, kRed = 2 };

// Sets every pixel of the line to one colour.
class SolidPainter {
 public:
  SolidPainter(ui::TBitmap& bitmap, TRgb colour) : cursor_(bitmap), colour_(colour) {}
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

// Moves the colour linearly from the start colour to the end colour
// (ColourRun.h).
class RunPainter {
 public:
  using Colour = raster::TPixelColour;
  RunPainter(ui::TBitmap& bitmap, Colour start, Colour end, TRows rows)
      : cursor_(bitmap), start_(start), end_(end), rows_(rows) {}

  void Exchange() { std::swap(start_, end_); }

  void First(int x, int y, int n) {
    if (rows_.Contain(y)) std::copy(start_.begin(), start_.end(), cursor_.At(x, y));
    if (n > 0) run_.Start(start_, end_, n);  // one pixel: no increments, no division
  }

  void Next(int x, int y) {
    run_.Step();
    if (rows_.Contain(y)) run_.Write(cursor_.At(x, y));
  }

 private:
  RowCursor cursor_;
  Colour start_, end_;
  TRows rows_;
  raster::ColourRun run_;
};

}  // namespace

void ClearPicture(ui::TBitmap& picture, TRgb colour) {
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint8_t* row = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x) {
      row[kBytesPerPixel * x + kBlue] = colour.blue;
      row[kBytesPerPixel * x + kGreen] = colour.green;
      row[kBytesPerPixel * x + kRed] = colour.red;
    }
  }
}

TRgb GetPixelColor(const ui::TBitmap& picture, TPixelPoint P) {
  const std::uint8_t* pixel = picture.ScanLine(P.y) + kBytesPerPixel * P.x;
  return {pixel[kRed], pixel[kGreen], pixel[kBlue]};
}

void MarkLine(ui::TBitmap& picture, TPixelPoint P1, TPixelPoint P2, TRgb colour) {
  SolidPainter painter(picture, colour);
  raster::WalkLine(picture, P1, P2, painter);
}

void ShadeLine(ui::TBitmap& picture, TPixelPoint P1, TPixelPoint P2, TRgb c1, TRgb c2,
               TRows rows) {
  RunPainter painter(picture, {c1.blue, c1.green, c1.red}, {c2.blue, c2.green, c2.red}, rows);
  raster::WalkLine(picture, P1, P2, painter);
}

}  // namespace graph3d
