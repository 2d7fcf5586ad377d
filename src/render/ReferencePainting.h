// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The painting in its plain form, to be read before PaintSurface: the whole
// painting list built, sorted from near to far and drawn triangle after
// triangle from the farthest entry. PaintSurface sorts keys rather than
// entries, projects every grid point once and paints in bands on several
// threads; it must leave exactly the list, picture, repaints and fault this
// leaves, and its tests compare the two.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "geometry/View.h"
#include "image/Bitmap.h"
#include "numeric/FloatFault.h"
#include "render/Facets.h"
#include "render/StartRun.h"

namespace render {

// What the plain painting left behind besides the picture.
struct TReferencePainting {
  std::vector<TFacet> list;  // the painting list, sorted
  std::int32_t behindEye = 0;  // entries left out
  std::optional<numeric::FloatFault> fault;  // the fault that ended the drawing
};

// Whether a corner lies behind the eye; empty: geometry::BehindEye.
using TBehindEye = std::function<bool(geometry::TPoint3D)>;

// Paints the inner cells of the sampled I x J grid on `picture`, leaving
// out the entries with a corner `behind` the eye, and repaints `shown` after
// every hundredth entry and the last, as the system's painting does.
TReferencePainting PaintOneByOne(const geometry::TView& view, const TFacetGrid& facets,
                                 std::int32_t I, std::int32_t J, image::TBitmap& picture,
                                 TRunPresentation& shown, const TBehindEye& behind = {});

}  // namespace render
