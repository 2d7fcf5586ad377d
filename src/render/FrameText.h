// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame's text in DejaVu Sans through FreeType: where a label's
// baseline starts, and its glyphs blended onto a picture.

#include <string>
#include <vector>

#include "image/Bitmap.h"
#include "render/FrameDrawing.h"

namespace render {

// The font file the frame's text is drawn with (Debian's fonts-dejavu-core).
inline constexpr const char* kFrameFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Why the frame's text cannot be drawn; empty when it can.
std::string FrameFontProblem();

// Where a label's text begins on its baseline, by its width as the font
// sets it, its anchor and the height of its digits.
struct TTextPlace {
  double x = 0, baseline = 0, width = 0;
};
// Each label's place; empty without the font.
std::vector<TTextPlace> PlacesOfLabels(const std::vector<TFrameLabel>& labels);

// Draws the labels onto the picture in `colour`, each glyph's coverage
// blended with what lies under it; false, drawing nothing, without the
// font.
bool DrawLabels(const std::vector<TFrameLabel>& labels, raster::TRgb colour,
                image::TBitmap& picture);

}  // namespace render
