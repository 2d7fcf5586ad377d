// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame a run's draw options ask for around its painted surface: the
// box or the axes, and the colour bar when the colour comes from a map;
// made from the sampled grid and painted over the picture.

#include <cstdint>

#include "scene/DrawOptions.h"
#include "render/Facets.h"
#include "render/FrameDrawing.h"
#include "render/ViewState.h"

namespace graph3d {
class TDepthBuffer;
}  // namespace graph3d

namespace ui {
class TBitmap;
}  // namespace ui

namespace panel {

// Whether the options draw anything around the surface.
bool DrawsFrame(const TDrawOptions& options);

// The frame of a run that painted the I x J grid with `state`'s view, on
// a picture of width x height (its painted size).
TFrameDrawing RunFrame(const graph3d::TViewState& state, const TFacetGrid& facets, std::int32_t I,
                       std::int32_t J, const TDrawOptions& options, int width, int height);

// Paints the frame over the picture: fills, then lines (those tested
// against `depth` shown where they lie no farther than the surface there,
// within a fiftieth of its depth), then the labels. False when the labels
// could not be drawn for want of the font; the rest is drawn then too.
bool PaintFrame(const TFrameDrawing& drawing, ui::TBitmap& picture,
                graph3d::TDepthBuffer* depth);

}  // namespace panel
