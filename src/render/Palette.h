// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Corner colours: a warm palette for facets seen from their front side and
// a cool one for those seen from the back.

#include <cmath>
#include <cstdint>

#include "raster/Colour.h"

namespace render {

struct Palette {
  int red, green, blue;  // the colour at intensity +-1
};

inline constexpr Palette kFrontPalette{255, 188, 112};
inline constexpr Palette kBackPalette{143, 235, 255};

// Each channel is trunc(abs(intensity * constant)), formed in extended
// precision. Inline: built where it is stored, the three channels are not
// packed into a register through memory, which stalled every call.
inline raster::TRgb CornerColour(float intensity, const Palette& palette) {
  // A Single (24 bits) times a constant below 256 (8 bits) is exact in a
  // Double, so truncating the Double product gives exactly what truncating
  // the extended one gives, without switching the x87 unit's rounding for
  // each channel (which cost a fifth of the largest run). The intensity is
  // a stored cosine: finite, of magnitude about 1 at most.
  const double magnitude = std::fabs(static_cast<double>(intensity));
  const auto channel = [magnitude](int constant) {
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(magnitude * constant));
  };
  return {channel(palette.red), channel(palette.green), channel(palette.blue)};
}

}  // namespace render
