// Clearing, pixel reading and the two line primitives. MarkLine and ShadeLine share
// one line walk (LineWalk.h), so they set exactly the same pixels for the
// same two ends; the shaded triangle fill depends on that.

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include <emmintrin.h>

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

// Moves the colour linearly from the start colour to the end colour: each
// channel gains a Single increment per step, accumulated in Singles and
// rounded to the nearest byte, halves to even. The three channels run in
// three lanes of one SSE register (the fourth stays 0); lane by lane the
// packed addition and conversion round exactly as their scalar forms do.
class RunPainter {
 public:
  // Colours in pixel byte order: blue, green, red.
  using Colour = std::array<std::uint8_t, kBytesPerPixel>;
  RunPainter(ui::TBitmap& bitmap, Colour start, Colour end, TRows rows)
      : cursor_(bitmap), start_(start), end_(end), rows_(rows) {}

  void Exchange() { std::swap(start_, end_); }

  void First(int x, int y, int n) {
    if (rows_.Contain(y)) std::copy(start_.begin(), start_.end(), cursor_.At(x, y));
    if (n == 0) return;  // one pixel: no increments, no division
    // Each increment is (end - start) / n formed in extended precision and
    // rounded to Single. Both operands are integers a Single holds exactly
    // (|end - start| <= 255, n below 2^24), and rounding a quotient of
    // Singles first to 64 bits and then to 24 gives the correctly rounded
    // Single quotient, so the packed Single division gives the same bits.
    // Set lane by lane in registers: a vector load of values just stored one
    // by one would wait for the stores.
    const __m128i steps = _mm_setr_epi32(end_[0] - start_[0], end_[1] - start_[1],
                                         end_[2] - start_[2], 0);
    increment_ = _mm_div_ps(_mm_cvtepi32_ps(steps), _mm_set1_ps(static_cast<float>(n)));
    value_ = _mm_setr_ps(start_[0], start_[1], start_[2], 0.0f);
  }

  void Next(int x, int y) {
    value_ = _mm_add_ps(value_, increment_);  // every step counts, written or not
    if (!rows_.Contain(y)) return;
    std::uint8_t* pixel = cursor_.At(x, y);
    // Rounds in the current mode, to nearest with halves to even; of each
    // lane only the low byte is kept, as a byte store of the integer would.
    const __m128i rounded = _mm_and_si128(_mm_cvtps_epi32(value_), _mm_set1_epi32(0xFF));
    const __m128i words = _mm_packs_epi32(rounded, rounded);
    const auto bytes =
        static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    pixel[0] = static_cast<std::uint8_t>(bytes);
    pixel[1] = static_cast<std::uint8_t>(bytes >> 8);
    pixel[2] = static_cast<std::uint8_t>(bytes >> 16);
  }

 private:
  RowCursor cursor_;
  Colour start_, end_;
  TRows rows_;
  __m128 value_ = _mm_setzero_ps(), increment_ = _mm_setzero_ps();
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
