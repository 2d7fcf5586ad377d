#pragma once
// A view window with small pictures for the raster tests: the visible one
// cleared to the Start command's background, the hidden one white as at
// start-up, and ways to read back what changed.

#include <cstdint>
#include <ostream>
#include <vector>

#include "panel/Draw3D.h"
#include "forms/HeadlessPresenter.h"

namespace graph3d {
inline void PrintTo(const TPixelPoint& p, std::ostream* out) {
  *out << "(" << p.x << ", " << p.y << ")";
}
}  // namespace graph3d

namespace raster_test {

using graph3d::TPixelPoint;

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

inline Colour ColourAt(const ui::TBitmap& picture, TPixelPoint p) {
  const std::uint8_t* pixel = picture.ScanLine(p.y) + 3 * p.x;
  return {pixel[2], pixel[1], pixel[0]};
}

// The pixels that differ from `background`, row by row from the top.
inline std::vector<Painted> Changed(const ui::TBitmap& picture, Colour background) {
  std::vector<Painted> changed;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (ColourAt(picture, {x, y}) != background)
        changed.push_back({{x, y}, ColourAt(picture, {x, y})});
  return changed;
}

struct Canvas {
  Canvas(int width, int height) {
    view.PrepareImage(width, height);
    view.PrepareMemoryImage(width, height);
    view.ClearImage(kBackground.red, kBackground.green, kBackground.blue);
  }

  const ui::TBitmap& Visible() const { return view.Image->Picture; }
  const ui::TBitmap& Hidden() const { return view.MemoryImage->Picture; }
  std::vector<Painted> VisibleChanges() const { return Changed(Visible(), kBackground); }
  std::vector<Painted> HiddenChanges() const { return Changed(Hidden(), kWhite); }

  void ShadeLine(TPixelPoint from, TPixelPoint to, Colour c1, Colour c2) {
    view.ShadeLine(from, to, c1.red, c1.green, c1.blue, c2.red, c2.green, c2.blue);
  }
  void MarkLine(TPixelPoint from, TPixelPoint to, Colour c) {
    view.MarkLine(from, to, c.red, c.green, c.blue);
  }
  void ShadeTriangle(TPixelPoint p1, TPixelPoint p2, TPixelPoint p3, Colour c1, Colour c2,
                     Colour c3) {
    view.ShadeTriangle(p1, p2, p3, c1.red, c1.green, c1.blue, c2.red, c2.green, c2.blue, c3.red,
                       c3.green, c3.blue);
  }

  ui::HeadlessPresenter presenter;
  ui::TApplication app{presenter};
  graph3d::TDraw3D view{app};
};

}  // namespace raster_test
