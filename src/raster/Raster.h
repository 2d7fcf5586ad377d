// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing on 24-bit pictures: reading a pixel, the two line primitives and
// the shaded triangle. Every primitive clips against the picture it writes:
// a line with an end outside it, or a triangle not wholly inside it, is
// dropped whole.

#include "geometry/Point3D.h"
#include "geometry/View.h"
#include "raster/Colour.h"
#include "raster/PixelPoint.h"
#include "image/Bitmap.h"

namespace raster {

// The rows a call may write, from `from` up to but not including `to`; all
// of them unless narrowed. Pictures are painted in horizontal bands side by
// side: a pixel's final colour depends only on the primitives reaching it,
// in their order, so each band gets exactly the pixels of a whole painting.
struct TRows {
  int from = 0, to = 1 << 30;
  bool Contain(int y) const { return y >= from && y < to; }
};

// Sets every pixel of the picture to one colour, the rows as `spread` runs
// their pieces when given.
void ClearPicture(image::TBitmap& picture, TRgb colour, const image::TSpread& spread = {});

// The colour of a pixel inside the picture.
TRgb GetPixelColor(const image::TBitmap& picture, TPixelPoint P);

// Sets every pixel of the line from P1 to P2 to one colour.
void MarkLine(image::TBitmap& picture, TPixelPoint P1, TPixelPoint P2, TRgb colour);

// The line from P1 to P2 with its colour moving from c1 to c2. For the same
// two ends it sets exactly the pixels MarkLine sets.
void ShadeLine(image::TBitmap& picture, TPixelPoint P1, TPixelPoint P2, TRgb c1, TRgb c2,
               TRows rows = {});

// Fills the triangle, its colour blended from the corners': the outline
// with ShadeLine, then each row between the outline's outermost pixels.
void ShadeTriangle(image::TBitmap& picture, TPixelPoint P1, TPixelPoint P2, TPixelPoint P3,
                   TRgb c1, TRgb c2, TRgb c3, TRows rows = {});

// Projects the three corners through the view and fills the triangle.
void DrawTriangle(const geometry::TView& view, image::TBitmap& picture, geometry::TPoint3D P1, geometry::TPoint3D P2, geometry::TPoint3D P3,
                  TRgb c1, TRgb c2, TRgb c3);

}  // namespace raster
