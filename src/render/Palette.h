#pragma once
// Corner colours: a warm palette for facets seen from their front side and
// a cool one for those seen from the back.

#include <cstdint>

#include "raster/Colour.h"

namespace panel {

struct Palette {
  int red, green, blue;  // the colour at intensity +-1
};

inline constexpr Palette kFrontPalette{255, 188, 112};
inline constexpr Palette kBackPalette{143, 235, 255};

// Each channel is trunc(abs(intensity * constant)), formed in extended
// precision.
graph3d::TRgb CornerColour(float intensity, const Palette& palette);

}  // namespace panel
