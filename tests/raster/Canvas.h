// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small pictures for the raster tests: the visible one cleared to the Start
// command's background, the hidden marker picture white as a new bitmap is,
// and ways to read back what changed.

#include <cstdint>
#include <ostream>
#include <vector>

#include "raster/Raster.h"
#include "image/Bitmap.h"
#include "support/BlankPicture.h"

namespace raster {
inline void PrintTo(const TPixelPoint& p, std::ostream* out) {
  *out << "(" << p.x << ", " << p.y << ")";
}
}  // namespace raster

namespace raster_test {

using raster::TPixelPoint;
using geometry::TPoint3D;

struct Colour {
  int red, green, blue;
  friend bool operator==(const Colour&, const Colour&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
  }
};

// A pixel and the colour it holds.
struct Painted {
  TPixelPoint at;
  Colour colour;
  friend bool operator==(const Painted&, const Painted&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Painted& p) {
    return out << "(" << p.at.x << ", " << p.at.y << ") " << p.colour;
  }
};

inline constexpr Colour kBackground{255, 255, 230};
inline constexpr Colour kWhite{255, 255, 255};

inline Colour ColourAt(const image::TBitmap& picture, TPixelPoint p) {
  const std::uint8_t* pixel = picture.ScanLine(p.y) + 3 * p.x;
  return {pixel[2], pixel[1], pixel[0]};
}

// The pixels that differ from `background`, row by row from the top.
inline std::vector<Painted> Changed(const image::TBitmap& picture, Colour background) {
  std::vector<Painted> changed;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (ColourAt(picture, {x, y}) != background)
        changed.push_back({{x, y}, ColourAt(picture, {x, y})});
  return changed;
}

inline raster::TRgb Rgb(Colour c) {
  return {static_cast<std::uint8_t>(c.red), static_cast<std::uint8_t>(c.green),
          static_cast<std::uint8_t>(c.blue)};
}

// A 24-bit picture of the given size, every pixel of one colour.
inline image::TBitmap Picture(int width, int height, Colour colour) {
  image::TBitmap picture = testing_support::BlankPicture(width, height);
  raster::ClearPicture(picture, Rgb(colour));
  return picture;
}

// The visible picture takes the shaded lines and triangles, the hidden one
// MarkLine's marks.
class Canvas {
 public:
  Canvas(int width, int height)
      : visible_(Picture(width, height, kBackground)), hidden_(Picture(width, height, kWhite)) {}

  const image::TBitmap& Visible() const { return visible_; }
  const image::TBitmap& Hidden() const { return hidden_; }
  std::vector<Painted> VisibleChanges() const { return Changed(Visible(), kBackground); }
  std::vector<Painted> HiddenChanges() const { return Changed(Hidden(), kWhite); }

  // The colour GetPixelColor reads from the visible picture.
  Colour PixelColor(TPixelPoint p) const {
    const raster::TRgb c = raster::GetPixelColor(visible_, p);
    return {c.red, c.green, c.blue};
  }

  void ShadeLine(TPixelPoint from, TPixelPoint to, Colour c1, Colour c2) {
    raster::ShadeLine(visible_, from, to, Rgb(c1), Rgb(c2));
  }
  void MarkLine(TPixelPoint from, TPixelPoint to, Colour c) {
    raster::MarkLine(hidden_, from, to, Rgb(c));
  }
  void ShadeTriangle(TPixelPoint p1, TPixelPoint p2, TPixelPoint p3, Colour c1, Colour c2,
                     Colour c3) {
    raster::ShadeTriangle(visible_, p1, p2, p3, Rgb(c1), Rgb(c2), Rgb(c3));
  }
  void DrawTriangle(const geometry::TView& view, geometry::TPoint3D p1, geometry::TPoint3D p2, geometry::TPoint3D p3, Colour c1,
                    Colour c2, Colour c3) {
    raster::DrawTriangle(view, visible_, p1, p2, p3, Rgb(c1), Rgb(c2), Rgb(c3));
  }

 private:
  image::TBitmap visible_, hidden_;
};

}  // namespace raster_test
