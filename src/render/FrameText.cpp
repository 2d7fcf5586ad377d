// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FrameText.h"

#include <algorithm>
#include <cmath>

#include "render/FreeTypeLibrary.h"

namespace render {

namespace {

// The height of DejaVu Sans's digits, of the font's size.
constexpr double kDigitHeight = 0.729;

// The font opened for one drawing; not shared between threads.
class TFrameFont {
 public:
  // Any step that fails leaves face_ null, which Open() reports. The other methods use ft_ and
  // face_ unchecked, so callers test Open() first.
  TFrameFont() : ft_(LoadFreeType()) {
    if (!ft_) return;
    if (ft_->FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      return;
    }
    if (ft_->FT_New_Face(library_, kFrameFont, 0, &face_) != 0) face_ = nullptr;
  }
  // The face goes before its library: FT_Done_FreeType also destroys the faces still open, so the
  // other order would release the face twice.
  ~TFrameFont() {
    if (face_) ft_->FT_Done_Face(face_);
    if (library_) ft_->FT_Done_FreeType(library_);
  }
  TFrameFont(const TFrameFont&) = delete;
  TFrameFont& operator=(const TFrameFont&) = delete;

  bool Open() const { return face_ != nullptr; }

  // Sets the size for the glyphs that follow; false when the font has none.
  bool Size(double size) {
    // Whole pixels, and at least 1: 19.5 gives 20, and 0.3 gives 1 instead of 0.
    const auto pixels = std::max(1u, static_cast<FT_UInt>(std::lround(size)));
    return ft_->FT_Set_Pixel_Sizes(face_, 0, pixels) == 0;
  }
  // The glyph of one character, rendered; null when the font cannot.
  FT_GlyphSlot Glyph(char c) {
    // The cast keeps a byte above 127 from turning into a negative number and then a huge
    // character code.
    const auto code = static_cast<unsigned char>(c);
    return ft_->FT_Load_Char(face_, code, FT_LOAD_RENDER) == 0 ? face_->glyph : nullptr;
  }
  // Advances come in 64ths of a pixel, so 704 adds 11. A character that fails to load adds
  // nothing.
  double Width(const std::string& text) {
    double width = 0;
    for (const char c : text)
      if (ft_->FT_Load_Char(face_, static_cast<unsigned char>(c), FT_LOAD_DEFAULT) == 0)
        width += face_->glyph->advance.x / 64.0;
    return width;
  }

 private:
  const FreeTypeLibrary* ft_;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

TTextPlace Place(TFrameFont& font, const TFrameLabel& label) {
  font.Size(label.size);
  const double width = font.Width(label.text);
  const double digits = kDigitHeight * std::lround(label.size);
  TTextPlace place{label.x, label.y, width};
  if (label.across == TFrameLabel::Across::Centre) place.x -= width / 2;
  if (label.across == TFrameLabel::Across::Right) place.x -= width;
  if (label.upright == TFrameLabel::Upright::Top) place.baseline += digits;
  if (label.upright == TFrameLabel::Upright::Middle) place.baseline += digits / 2;
  return place;
}

// Blends `colour` into the pixel by the coverage 0 to 255.
void Blend(std::uint8_t* pixel, raster::TRgb colour, int coverage) {
  // Adding 127 rounds to the nearest value: 200 under 0 at coverage 100 is 31000 / 255 = 121.6 and
  // gives 122. Coverage 0 keeps the pixel and 255 replaces it.
  const auto mix = [coverage](std::uint8_t under, std::uint8_t over) {
    return static_cast<std::uint8_t>((under * (255 - coverage) + over * coverage + 127) / 255);
  };
  pixel[0] = mix(pixel[0], colour.blue);
  pixel[1] = mix(pixel[1], colour.green);
  pixel[2] = mix(pixel[2], colour.red);
}

void DrawGlyph(const FT_GlyphSlot glyph, int left, int top, raster::TRgb colour,
               image::TBitmap& picture) {
  const FT_Bitmap& bitmap = glyph->bitmap;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int y = top + static_cast<int>(row);
    // Rows and columns outside the picture are skipped, so a label may overhang an edge.
    if (y < 0 || y >= picture.Height()) continue;
    std::uint8_t* line = picture.ScanLine(y);
    for (unsigned column = 0; column < bitmap.width; ++column) {
      const int x = left + static_cast<int>(column);
      if (x < 0 || x >= picture.Width()) continue;
      // Rows lie pitch bytes apart, which can be more than the width.
      const int coverage = bitmap.buffer[row * bitmap.pitch + column];
      if (coverage > 0) Blend(line + 3 * x, colour, coverage);
    }
  }
}

}  // namespace

std::string FrameFontProblem() {
  if (TFrameFont().Open()) return "";
  return std::string("the frame's numbers need the font ") + kFrameFont +
         " (Debian's fonts-dejavu-core), which cannot be read";
}

std::vector<TTextPlace> PlacesOfLabels(const std::vector<TFrameLabel>& labels) {
  TFrameFont font;
  std::vector<TTextPlace> places;
  if (!font.Open()) return places;
  for (const TFrameLabel& label : labels) places.push_back(Place(font, label));
  return places;
}

bool DrawLabels(const std::vector<TFrameLabel>& labels, raster::TRgb colour,
                image::TBitmap& picture) {
  TFrameFont font;
  if (!font.Open()) return false;
  for (const TFrameLabel& label : labels) {
    const TTextPlace place = Place(font, label);
    double pen = place.x;
    // The baseline is rounded once so that all glyphs stand on the same pixel row, while the pen
    // keeps its fraction and is rounded per glyph, so that rounding errors do not add up along the
    // text.
    const long baseline = std::lround(place.baseline);
    for (const char c : label.text) {
      // The face has a single glyph slot, overwritten by the next load, so each glyph is drawn
      // before the next is asked for.
      const FT_GlyphSlot glyph = font.Glyph(c);
      if (!glyph) continue;
      // bitmap_top counts upwards from the baseline: baseline 100 and bitmap_top 15 put the first
      // row at 85.
      DrawGlyph(glyph, static_cast<int>(std::lround(pen)) + glyph->bitmap_left,
                static_cast<int>(baseline) - glyph->bitmap_top, colour, picture);
      pen += glyph->advance.x / 64.0;
    }
  }
  return true;
}

}  // namespace render
