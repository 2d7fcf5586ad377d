// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/CornerPaint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/ColourMaps.h"

namespace render {

using scene::TDrawOptions;

namespace {

// The grid offsets of an entry's corners from its cell.
constexpr std::int32_t kRowOf[4] = {0, 0, 1, 1}, kColumnOf[4] = {0, 1, 1, 0};

// Rec. 709 luminance weights.
double Grey(TMapColour c) { return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue; }

// Clamped before the cast, since converting a double outside the byte's range is undefined; the
// fraction is dropped, so 0.5 at magnitude 1 gives 127.
std::uint8_t Channel(double value, double magnitude) {
  return static_cast<std::uint8_t>(std::clamp(value * magnitude * 255.0, 0.0, 255.0));
}

}  // namespace

TCornerPaint::TCornerPaint(const TDrawOptions& options, const TFacetGrid& facets, std::int32_t I,
                           std::int32_t J)
    : colouring_(options.colouring), map_(options.colourMap), I_(I), J_(J) {
  if (colouring_ != TDrawOptions::Colouring::Height) return;
  long double low = std::numeric_limits<long double>::infinity(), high = -low;
  for (std::int32_t i = 1; i <= I - 2; ++i)
    for (std::int32_t j = 1; j <= J - 2; ++j) {
      if (facets[i][j].Missing) continue;
      for (const geometry::TPoint3D& p : facets[i][j].Corner)
        if (std::isfinite(p.z)) {
          low = std::min<long double>(low, p.z);
          high = std::max<long double>(high, p.z);
        }
    }
  // Without a finite height low is still above high, so low_ and span_ keep their 0 rather than
  // infinities.
  if (low <= high) low_ = low, span_ = high - low;
}

raster::TRgb TCornerPaint::Colour(const TFacet& e, int c, std::int32_t i, std::int32_t j,
                                   float shade, bool front) const {
  using Colouring = TDrawOptions::Colouring;
  double t = 0.5;  // where all values are one
  // A zero span would divide by zero, so a flat grid, like a corner of non-finite height, keeps
  // the middle.
  if (colouring_ == Colouring::Height && span_ > 0 && std::isfinite(e.Corner[c].z))
    t = static_cast<double>((e.Corner[c].z - low_) / span_);
  // For I = 12, cells 1 to 10 run from (1 + 0 - 1) / 10 = 0 to (10 + 1 - 1) / 10 = 1.
  if (colouring_ == Colouring::R && I_ > 2) t = double(i + kRowOf[c] - 1) / (I_ - 2);
  if (colouring_ == Colouring::S && J_ > 2) t = double(j + kColumnOf[c] - 1) / (J_ - 2);
  TMapColour colour = MapColour(map_, t);
  if (!front) {
    const double grey = Grey(colour);
    // 0.35 is half of 0.7: pure red, with grey 0.2126, becomes about (0.424, 0.074, 0.074).
    colour = {0.35 * (colour.red + grey), 0.35 * (colour.green + grey),
              0.35 * (colour.blue + grey)};
  }
  // The intensity's sign is dropped here; only front tells the sides apart.
  const double magnitude = std::fabs(static_cast<double>(shade));
  return {Channel(colour.red, magnitude), Channel(colour.green, magnitude),
          Channel(colour.blue, magnitude)};
}

}  // namespace render
