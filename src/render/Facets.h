// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The facet record, the sampled grid and the painting list's order. A
// renderer holds one grid for all its runs; no run allocates memory for
// facets.

#include <cstdint>
#include <vector>

#include "geometry/Point3D.h"

namespace render {

struct TFacet {
  // Corners at (r, s), (r, s + DS), (r + DR, s + DS), (r + DR, s).
  geometry::TPoint3D Corner[4];
  float Depth;     // squared distance from the eye to Corner[0]
  float Shade[4];  // light intensity at each corner
  // A corner's formula, the depth key or the intensity could not be
  // computed. Only cells that are not painted are let go missing; such a
  // cell lends no intensity to its neighbours.
  bool Missing;
};

inline constexpr int kGridRows = 501;
inline constexpr int kGridColumns = 101;
inline constexpr int kDrawListSize = 50001;  // the longest painting list

using TFacetGrid = TFacet[kGridRows][kGridColumns];

// An entry of the painting list by its depth key. The list is kept as its
// order: an entry is made from the grid where it is needed (see
// DrawListEntry), rather than copied whole into a list of its own.
struct TDepthKey {
  float Depth;
  std::int32_t entry;  // its number before sorting
};
using TDrawOrder = std::vector<TDepthKey>;

}  // namespace render
