// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/RunFrame.h"

#include <algorithm>
#include <cmath>

#include "render/BoxFrame.h"
#include "render/ColourBar.h"
#include "render/CornerPaint.h"
#include "render/FrameText.h"

namespace render {

namespace {

// How much farther than the surface a tested line may lie and still show:
// enough for a line on the surface itself, whose pixels fall on either
// side of it.
constexpr double kDepthLeeway = 0.02;

// Three bytes a pixel, blue first. It checks no bounds, so Fill and Line clip to the picture
// before calling it.
void SetPixel(image::TBitmap& picture, int x, int y, raster::TRgb colour) {
  std::uint8_t* pixel = picture.ScanLine(y) + 3 * x;
  pixel[0] = colour.blue, pixel[1] = colour.green, pixel[2] = colour.red;
}

// Both edges are rounded and the far one is left out, so two fills sharing an edge neither overlap
// nor leave a gap: x1 = 10.4 and x2 = 12.6 fill columns 10 to 12. A fill whose edges round to the
// same column or row paints nothing.
void Fill(image::TBitmap& picture, const TFrameFill& fill) {
  const int x1 = std::max(0, static_cast<int>(std::lround(fill.x1)));
  const int x2 = std::min(picture.Width(), static_cast<int>(std::lround(fill.x2)));
  const int y1 = std::max(0, static_cast<int>(std::lround(fill.y1)));
  const int y2 = std::min(picture.Height(), static_cast<int>(std::lround(fill.y2)));
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) SetPixel(picture, x, y, fill.colour);
}

// Whether a tested point at reciprocal depth `near` shows at pixel (x, y)
// of the picture.
bool Shows(raster::TDepthBuffer& depth, int x, int y, double near) {
  const float shown = depth.Row(y)[x];
  // A shown value of 0 means no surface at the pixel, and anything shows there. Otherwise depths
  // are compared: with 0.5 shown, the limit is 1.02 / 0.5 = 2.04, so a near of 0.495 (depth 2.02)
  // shows and 0.48 (depth 2.08) is hidden.
  return !(shown > 0 && 1 / near > (1 + kDepthLeeway) / shown);
}

// The line as squares of the line's width stepped a pixel at a time; the
// reciprocal depth is affine along it on the picture.
void Line(image::TBitmap& picture, raster::TDepthBuffer* depth, const TFrameLine& line,
          double lineWidth) {
  const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
  // Stepping by the longer extent moves at most a pixel in x or y, so the squares leave no gaps.
  // At least one step keeps the division by steps valid for a line that is a single point.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)))));
  const int w = std::max(1, static_cast<int>(std::lround(lineWidth)));
  const bool tested = line.depthTested && depth;
  for (int k = 0; k <= steps; ++k) {
    const double t = double(k) / steps;
    // Centres the square on the point: at x = 10.5 a width of 3 covers columns 9 to 11.
    const int cx = static_cast<int>(std::floor(line.x1 + t * dx - (w - 1) / 2.0));
    const int cy = static_cast<int>(std::floor(line.y1 + t * dy - (w - 1) / 2.0));
    const double near = line.near1 + t * (line.near2 - line.near1);
    for (int y = std::max(0, cy); y < std::min(picture.Height(), cy + w); ++y)
      for (int x = std::max(0, cx); x < std::min(picture.Width(), cx + w); ++x) {
        // The depth is the step's own, but each pixel of the square is tested against the surface
        // at that pixel, so a wide line can be partly hidden.
        if (!tested || Shows(*depth, x, y, near)) SetPixel(picture, x, y, line.colour);
      }
  }
}

// The name of what the colour bar shows.
const char* ColouringName(scene::TDrawOptions::Colouring colouring) {
  switch (colouring) {
    case scene::TDrawOptions::Colouring::Height: return "z";
    case scene::TDrawOptions::Colouring::R: return "r";
    case scene::TDrawOptions::Colouring::S: return "s";
    case scene::TDrawOptions::Colouring::System: break;
  }
  return "";
}

}  // namespace

bool DrawsFrame(const scene::TDrawOptions& options) {
  return options.axes != scene::TDrawOptions::Axes::None ||
         options.colouring != scene::TDrawOptions::Colouring::System;
}

TFrameDrawing RunFrame(const render::TViewState& state, const TFacetGrid& facets, std::int32_t I,
                       std::int32_t J, const scene::TDrawOptions& options, int width, int height) {
  TFrameDrawing drawing;
  if (options.axes != scene::TDrawOptions::Axes::None)
    if (const std::optional<TBox> box = GridBox(facets, I, J)) {
      if (options.axes == scene::TDrawOptions::Axes::Box)
        AddBox(state, *box, options.exactHiding, width, height, drawing);
      else
        AddAxes(state, *box, options.exactHiding, width, height, drawing);
    }
  using Colouring = scene::TDrawOptions::Colouring;
  // Painted cells run from 1 to I - 2 and J - 2, so a smaller grid has none and gets no bar; a box
  // or axes already added are still returned.
  if (options.colouring == Colouring::System || I < 3 || J < 3) return drawing;
  double low = 0, high = 0;
  if (options.colouring == Colouring::Height) {
    const TCornerPaint paint(options, facets, I, J);
    low = paint.Low(), high = paint.High();
  } else if (options.colouring == Colouring::R) {
    // The range ends where the I - 2 painted rows end, counted in steps from R1: with R1 = -1, DR
    // = 0.2 and I = 12, high is 1.
    low = state.R1, high = state.R1 + (I - 2) * state.DR;
  } else {
    low = state.S1, high = state.S1 + (J - 2) * state.DS;
  }
  AddColourBar(options.colourMap, low, high, ColouringName(options.colouring), width, height,
               drawing);
  return drawing;
}

bool PaintFrame(const TFrameDrawing& drawing, image::TBitmap& picture,
                raster::TDepthBuffer* depth) {
  for (const TFrameFill& fill : drawing.fills) Fill(picture, fill);
  for (const TFrameLine& line : drawing.lines) Line(picture, depth, line, drawing.lineWidth);
  std::vector<TFrameLabel> shown;
  for (const TFrameLabel& label : drawing.labels) {
    const int x = static_cast<int>(std::floor(label.atX));
    const int y = static_cast<int>(std::floor(label.atY));
    const bool inside = x >= 0 && y >= 0 && x < picture.Width() && y < picture.Height();
    // The inside check must come before Shows, which would otherwise read outside the depth rows;
    // a label anchored off the picture is kept untested. The anchor's pixel alone decides for the
    // whole label.
    if (!label.depthTested || !depth || !inside || Shows(*depth, x, y, label.near))
      shown.push_back(label);
  }
  // With no label left to draw, the result is true whether or not there is a font.
  return shown.empty() || DrawLabels(shown, kFrameText, picture);
}

}  // namespace render
