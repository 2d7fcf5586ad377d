// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Clipping at the picture's edge: a triangle or line that reaches outside
// the picture is painted where it lies inside, each pixel as the primitive
// drawn whole on a picture large enough to hold it would paint it, instead
// of being dropped whole. Inside the picture nothing changes: a primitive
// wholly inside sets exactly the pixels and colours of its plain form.
//
// A primitive reaching more than the picture's larger side beyond an edge
// is first cut, as a polygon, at that distance (its corner colours taken
// linearly along the cut edges) and the pieces painted so, so that no
// walk runs far beyond the picture; inside the picture its pixels then
// agree with the whole primitive's within a pixel of its edges and a unit
// of colour.

#include "raster/DepthTest.h"
#include "raster/Raster.h"

namespace raster {

void ShadeLineClipped(image::TBitmap& picture, TPixelPoint P1, TPixelPoint P2, TRgb c1, TRgb c2,
                      TRows rows = {});
void ShadeTriangleClipped(image::TBitmap& picture, TPixelPoint P1, TPixelPoint P2, TPixelPoint P3,
                          TRgb c1, TRgb c2, TRgb c3, TRows rows = {});

// The same with exact hiding (DepthTest.h).
void ShadeLineClipped(image::TBitmap& picture, TDepthBuffer& depth, const geometry::TDepthPlane& plane,
                      TPixelPoint P1, TPixelPoint P2, TRgb c1, TRgb c2, TRows rows = {});
void ShadeTriangleClipped(image::TBitmap& picture, TDepthBuffer& depth, const geometry::TDepthPlane& plane,
                          TPixelPoint P1, TPixelPoint P2, TPixelPoint P3, TRgb c1, TRgb c2,
                          TRgb c3, TRows rows = {});

}  // namespace raster
