// SPDX-License-Identifier: GPL-3.0-or-later
// The reciprocal depth of a plane across the picture. Pixel (x, y) lies on
// the view plane at u = (x - OffsetX) / ScaleX, v = (OffsetY - y) / ScaleY,
// the model point Q = u U + v V (U, V the basis columns). The ray from the
// eye E through Q meets the plane n . P = d at E + t (Q - E), and as Q lies
// on the view plane its depth is t |Dist|. So
//   1 / depth = n . (Q - E) / (|Dist| (d - n . E)),
// which is affine in u and v, and so in x and y.
//
// Depths decide only which triangle shows at a pixel, never a colour or a
// figure the run reports, and ties are a part in a million wide: Doubles
// are ample, and much faster here than extended precision, for one plane
// per triangle.

#include "geometry/DepthPlane.h"

#include <algorithm>
#include <cmath>

namespace geometry {

namespace {

TPoint3D Minus(TPoint3D p, TPoint3D q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }

double Dot(TPoint3D p, TPoint3D q) { return p.x * q.x + p.y * q.y + p.z * q.z; }

TPoint3D Cross(TPoint3D p, TPoint3D q) {
  return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}

bool Finite(const TDepthPlane& p) {
  return std::isfinite(p.a) && std::isfinite(p.b) && std::isfinite(p.c);
}

// One depth for the whole triangle: that of its centroid.
TDepthPlane Flat(const TView& view, TPoint3D A, TPoint3D B, TPoint3D C) {
  const TPoint3D centroid{(A.x + B.x + C.x) / 3, (A.y + B.y + C.y) / 3, (A.z + B.z + C.z) / 3};
  const double r = ReciprocalDepth(view, centroid);
  return {0, 0, r, r, r};
}

}  // namespace

double ReciprocalDepth(const TView& view, TPoint3D p) {
  const double depth = std::fabs(Dot(Minus(p, view.Eye), view.Normal));
  return depth > 0 ? 1 / depth : 0.0;
}

TDepthPlane DepthPlane(const TView& view, TPoint3D A, TPoint3D B, TPoint3D C) {
  const TPoint3D n = Cross(Minus(B, A), Minus(C, A));
  // d - n . E = -n . (E - A)
  const double denominator = -Dot(n, Minus(view.Eye, A)) * std::fabs(view.Dist);
  if (denominator == 0 || view.ScaleX == 0 || view.ScaleY == 0) return Flat(view, A, B, C);
  const auto& m = view.ProjMatrix;
  const double nU = n.x * m[0][0] + n.y * m[1][0] + n.z * m[2][0];
  const double nV = n.x * m[0][1] + n.y * m[1][1] + n.z * m[2][1];
  const double k = 1 / denominator;
  const double perX = k * nU / view.ScaleX, perY = k * nV / view.ScaleY;
  const double corners[] = {ReciprocalDepth(view, A), ReciprocalDepth(view, B),
                            ReciprocalDepth(view, C)};
  const auto [lo, hi] = std::minmax({corners[0], corners[1], corners[2]});
  const double c = perY * view.OffsetY - perX * view.OffsetX - k * Dot(n, view.Eye);
  const TDepthPlane plane{perX, -perY, c, lo, hi};
  return Finite(plane) ? plane : Flat(view, A, B, C);
}

}  // namespace geometry
