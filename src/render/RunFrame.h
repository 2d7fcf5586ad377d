// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame a run's draw options ask for around its painted surface: the
// box or the axes, and the colour bar when the colour comes from a map;
// made from the sampled grid and painted over the picture.

#include <cstdint>

#include "image/Bitmap.h"
#include "raster/DepthTest.h"
#include "scene/DrawOptions.h"
#include "render/Facets.h"
#include "render/FrameDrawing.h"
#include "render/ViewState.h"

namespace render {

// Whether the options draw anything around the surface.
bool DrawsFrame(const scene::TDrawOptions& options);

// The frame of a run that painted the I x J grid with `state`'s view, on
// a picture of width x height (its painted size).
TFrameDrawing RunFrame(const render::TViewState& state, const TFacetGrid& facets, std::int32_t I,
                       std::int32_t J, const scene::TDrawOptions& options, int width, int height);

// Paints the frame over the picture: fills, then lines (those tested
// against `depth` shown where they lie no farther than the surface there,
// within a fiftieth of its depth), then the labels. False when the labels
// could not be drawn for want of the font; the rest is drawn then too.
bool PaintFrame(const TFrameDrawing& drawing, image::TBitmap& picture,
                raster::TDepthBuffer* depth);

}  // namespace render
