// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is drawn around a painted surface to read it by: the box or the
// axes with their ticks and numbers, and the colour bar. Kept as shapes in
// the picture's pixels, so that the painted picture and the vector files
// draw the same.

#include <string>
#include <vector>

#include "raster/Colour.h"

namespace render {

// A line from (x1, y1) to (x2, y2), in pixels with (0, 0) the top left
// corner of the picture. A line tested against the surface's depths
// carries the reciprocal depths of its ends.
struct TFrameLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  raster::TRgb colour;
  bool depthTested = false;
  double near1 = 0, near2 = 0;
};

// A run of text whose anchor point is at (x, y): across, its left end,
// middle or right end; upright, the top, middle or baseline of its digits.
struct TFrameLabel {
  enum class Across { Left, Centre, Right };
  enum class Upright { Top, Middle, Bottom };
  std::string text;
  double x = 0, y = 0;
  Across across = Across::Centre;
  Upright upright = Upright::Middle;
  double size = 0;  // the font's size in pixels
  // A label tested against the surface's depths shows where the point it
  // belongs to does: (atX, atY) at the reciprocal depth `near`.
  bool depthTested = false;
  double atX = 0, atY = 0, near = 0;
};

// A filled rectangle from (x1, y1) to (x2, y2).
struct TFrameFill {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  raster::TRgb colour;
};

struct TFrameDrawing {
  std::vector<TFrameFill> fills;    // drawn first
  std::vector<TFrameLine> lines;    // then
  std::vector<TFrameLabel> labels;  // last
  double lineWidth = 1;             // of every line, in pixels
  bool Empty() const { return fills.empty() && lines.empty() && labels.empty(); }
};

// The sizes of a picture's frame: its text and lines grow with the
// picture, as they were chosen for 500 x 500.
inline double FrameTextSize(int width, int height) {
  return 13.0 * (width < height ? width : height) / 500;
}
inline double FrameLineWidth(int width, int height) {
  const double w = (width < height ? width : height) / 500.0;
  return w < 1 ? 1 : w;
}

inline constexpr raster::TRgb kFrameInk{40, 40, 40};
inline constexpr raster::TRgb kFrameText{0, 0, 0};

}  // namespace render
