// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pixel position: column from the left edge, row from the top edge.

#include <cstdint>

namespace raster {

struct TPixelPoint {
  std::int32_t x = 0, y = 0;
  friend bool operator==(const TPixelPoint&, const TPixelPoint&) = default;
};

}  // namespace raster
