// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A colour as it travels between the painting code and the raster
// primitives: red, then green, then blue. In a pixel the bytes lie the other
// way round: blue at byte 0, red at byte 2.

#include <cstdint>

namespace raster {

struct TRgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const TRgb&, const TRgb&) = default;
};

}  // namespace raster
