// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far from the eye a flat triangle lies behind each pixel. Along the
// ray through a pixel the distance to a plane varies, but its reciprocal is
// an affine function of the pixel's column and row under the central
// projection, so three numbers per triangle give the exact depth anywhere
// on the picture, without projecting a single point.

#include <algorithm>

#include "geometry/Point3D.h"
#include "geometry/View.h"

namespace geometry {

// 1 / depth at pixel (x, y) is a * x + b * y + c, the depth being the
// distance from the eye along its line of sight; larger is nearer. It is
// kept between the reciprocal depths of the triangle's farthest and nearest
// corners (`lo` and `hi`), which bound every point of the triangle: a pixel
// the fill reaches just outside the triangle, its corners being rounded to
// pixels, must not take the depth of a plane seen almost edge-on far from
// the triangle itself.
struct TDepthPlane {
  double a = 0, b = 0, c = 0, lo = 0, hi = 0;
  // The row's part, b * y + c, once for a row; then At(x, row).
  double Row(int y) const { return b * y + c; }
  double At(int x, double row) const { return std::clamp(a * x + row, lo, hi); }
  double At(int x, int y) const { return At(x, Row(y)); }
};

// The plane through the three corners, all before the eye. When they lie
// on one line, or their plane passes through the eye, the triangle shows as
// a line at most and takes the depth of its centroid throughout.
TDepthPlane DepthPlane(const TView& view, TPoint3D A, TPoint3D B, TPoint3D C);

// The reciprocal of a point's depth, its distance from the eye along the
// line of sight; 0 for a point on the plane of the eye.
double ReciprocalDepth(const TView& view, TPoint3D p);

}  // namespace geometry
