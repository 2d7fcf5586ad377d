// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exact hiding: the picture keeps, for every pixel, the reciprocal depth of
// what it shows, and a triangle or line writes a pixel only where it lies
// nearer than that. Depths equal within rounding count as a tie, and a tie
// goes to the later primitive, as it does when one is simply painted over
// the other. Alone on the picture, these primitives set exactly the pixels
// and colours of their plain forms in Raster.h.

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <vector>

#include "geometry/DepthPlane.h"
#include "raster/Raster.h"

namespace raster {

// Two reciprocal depths within this relative difference are a tie: far
// above the rounding of a plane's figures and of the Single kept per pixel,
// far below any depth the picture can tell apart.
inline constexpr double kDepthTie = 1e-6;

// The reciprocal depth of every pixel of a picture; 0 where it shows
// nothing yet, as if infinitely far.
class TDepthBuffer {
 public:
  // Every pixel of a width x height picture showing nothing.
  void Reset(int width, int height) {
    width_ = width;
    depths_.assign(std::size_t(width) * height, 0.0f);
  }
  // Gives the memory back.
  void Release() {
    width_ = 0;
    std::vector<float>().swap(depths_);
  }
  float* Row(int y) { return depths_.data() + std::size_t(y) * width_; }

 private:
  int width_ = 0;
  std::vector<float> depths_;
};

// Whether a pixel at reciprocal depth `near` wins over what it shows at
// `shown`; if so, `shown` takes it. A depth beyond reach (negative or not a
// number, at the edge of a plane seen edge-on) counts as infinitely far.
inline bool NearerOrTied(float& shown, double near) {
  near = near >= 0 ? std::min(near, double{FLT_MAX}) : 0.0;
  if (near * (1 + kDepthTie) < shown) return false;
  shown = static_cast<float>(near);
  return true;
}

// ShadeLine, each pixel at the depth of `plane` and written where it wins.
void ShadeLine(image::TBitmap& picture, TDepthBuffer& depth, const geometry::TDepthPlane& plane,
               TPixelPoint P1, TPixelPoint P2, TRgb c1, TRgb c2, TRows rows = {});

// ShadeTriangle, each pixel at the depth of `plane` and written where it
// wins. The rows take their end colours from the outline as drawn, not from
// the picture, where a nearer surface may hide them.
void ShadeTriangle(image::TBitmap& picture, TDepthBuffer& depth, const geometry::TDepthPlane& plane,
                   TPixelPoint P1, TPixelPoint P2, TPixelPoint P3, TRgb c1, TRgb c2, TRgb c3,
                   TRows rows = {});

}  // namespace raster
