// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A corner's colour when it comes from a colour map: the map at the
// corner's height, r or s, normalised over the painted grid, shaded by the
// corner's intensity. The side seen from the back takes the map's colour
// halfway to its own grey, at 70 % of its brightness, so it stays told
// apart from the front.

#include <cstdint>

#include "scene/DrawOptions.h"
#include "render/Facets.h"
#include "raster/Colour.h"

namespace render {

class TCornerPaint {
 public:
  // The system's palettes.
  TCornerPaint() = default;
  // For the painted cells of an I x J grid (the heights are gathered only
  // when the colour is by height).
  TCornerPaint(const scene::TDrawOptions& options, const TFacetGrid& facets, std::int32_t I,
               std::int32_t J);

  bool FromMap() const { return colouring_ != scene::TDrawOptions::Colouring::System; }
  // The painted corners' lowest and highest heights, when colouring by
  // height; 0 otherwise.
  double Low() const { return static_cast<double>(low_); }
  double High() const { return static_cast<double>(low_ + span_); }

  // Corner c of the entry of cell (i, j), with intensity `shade`, seen from
  // its front side or not.
  raster::TRgb Colour(const TFacet& e, int c, std::int32_t i, std::int32_t j, float shade,
                       bool front) const;

 private:
  scene::TDrawOptions::Colouring colouring_ = scene::TDrawOptions::Colouring::System;
  scene::TDrawOptions::ColourMap map_ = scene::TDrawOptions::ColourMap::Viridis;
  std::int32_t I_ = 0, J_ = 0;
  long double low_ = 0, span_ = 0;  // the painted corners' heights
};

}  // namespace render
