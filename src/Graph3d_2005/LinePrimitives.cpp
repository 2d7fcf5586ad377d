// Pixel reading and the two line primitives. MarkLine and ShadeLine share
// one line walk, so they set exactly the same pixels for the same two ends;
// the shaded triangle fill depends on that.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include <xmmintrin.h>

#include "Graph3d_2005/Draw3D.h"
#include "numeric/Checked.h"

namespace graph3d {

namespace {

// Byte offsets of the channels within a pixel.
enum Channel { kBlue = 0, kGreen = 1, kRed = 2 };
constexpr int kBytesPerPixel = 3;

bool Inside(TPixelPoint p, int width, int height) {
  return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height;
}

// Walks the line from p1 to p2 on the picture of `image` and hands every
// pixel's first byte to the painter: First(pixel, n) for the start, then
// Next(pixel) for each of the n further pixels. A line with an end outside
// the picture is dropped whole. When the ends are exchanged to walk left to
// right, the painter is told by Exchange() before the first pixel.
//
// The nine kinds of line fold into two loops. Where |dy| >= dx (vertical,
// diagonal and steep lines) y moves by one at every step and x by one when
// the decision value is above 0; otherwise (horizontal and flat lines) x
// moves at every step and y when the decision value is above 0. At a
// decision value of exactly 0 the minor coordinate stays. A row address is
// looked up only when the walk enters a new row.
template <class Painter>
void WalkLine(ui::TImage& image, TPixelPoint p1, TPixelPoint p2, Painter& painter) {
  // 1. Bounds.
  if (!Inside(p1, image.Width(), image.Height()) || !Inside(p2, image.Width(), image.Height()))
    return;
  // 2. Ordering by x; a vertical line keeps its direction.
  if (p2.x < p1.x) {
    std::swap(p1, p2);
    painter.Exchange();
  }
  const std::int64_t dx = p2.x - p1.x;
  const std::int64_t ady = std::abs(p2.y - p1.y);
  const int stepY = p2.y < p1.y ? -1 : 1;
  ui::TBitmap& bitmap = image.Picture;

  // 3. First pixel.
  int x = p1.x, y = p1.y;
  std::uint8_t* row = bitmap.ScanLine(y);
  painter.First(row + kBytesPerPixel * x, static_cast<int>(std::max(dx, ady)));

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
      painter.Next(bitmap.ScanLine(y) + kBytesPerPixel * x);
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
      painter.Next(row + kBytesPerPixel * x);
    }
  }
}

// Sets every pixel of the line to one colour.
class SolidPainter {
 public:
  SolidPainter(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
      : red_(red), green_(green), blue_(blue) {}
  void Exchange() {}
  void First(std::uint8_t* pixel, int) { Next(pixel); }
  void Next(std::uint8_t* pixel) {
    pixel[kBlue] = blue_;
    pixel[kGreen] = green_;
    pixel[kRed] = red_;
  }

 private:
  std::uint8_t red_, green_, blue_;
};

// Moves the colour linearly from the start colour to the end colour: each
// channel gains a Single increment per step, accumulated in Singles and
// rounded to the nearest byte, halves to even.
class RunPainter {
 public:
  // Colours in pixel byte order: blue, green, red.
  using Colour = std::array<std::uint8_t, kBytesPerPixel>;
  RunPainter(Colour start, Colour end) : start_(start), end_(end) {}

  void Exchange() { std::swap(start_, end_); }

  void First(std::uint8_t* pixel, int n) {
    std::copy(start_.begin(), start_.end(), pixel);
    if (n == 0) return;  // one pixel: no increments, no division
    for (int c = 0; c < kBytesPerPixel; ++c) {
      increment_[c] = numeric::StoreSingle(static_cast<numeric::Extended>(end_[c] - start_[c]) / n);
      value_[c] = start_[c];
    }
  }

  void Next(std::uint8_t* pixel) {
    for (int c = 0; c < kBytesPerPixel; ++c) {
      value_[c] += increment_[c];
      // Rounds in the current mode, to nearest with halves to even; one
      // instruction where lrint would be a library call.
      pixel[c] = static_cast<std::uint8_t>(_mm_cvtss_si32(_mm_set_ss(value_[c])));
    }
  }

 private:
  Colour start_, end_;
  std::array<float, kBytesPerPixel> value_{}, increment_{};
};

}  // namespace

void TDraw3D::GetPixelColor(TPixelPoint P, std::uint8_t& Red, std::uint8_t& Green,
                            std::uint8_t& Blue) {
  const std::uint8_t* pixel = Image->Picture.ScanLine(P.y) + kBytesPerPixel * P.x;
  Red = pixel[kRed];
  Green = pixel[kGreen];
  Blue = pixel[kBlue];
}

void TDraw3D::MarkLine(TPixelPoint P1, TPixelPoint P2, std::uint8_t Red, std::uint8_t Green,
                       std::uint8_t Blue) {
  SolidPainter painter(Red, Green, Blue);
  WalkLine(*MemoryImage, P1, P2, painter);
}

void TDraw3D::ShadeLine(TPixelPoint P1, TPixelPoint P2, std::uint8_t R1c, std::uint8_t G1c,
                        std::uint8_t B1c, std::uint8_t R2c, std::uint8_t G2c, std::uint8_t B2c) {
  RunPainter painter({B1c, G1c, R1c}, {B2c, G2c, R2c});
  WalkLine(*Image, P1, P2, painter);
}

}  // namespace graph3d
