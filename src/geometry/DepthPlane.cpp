// The reciprocal depth of a plane across the picture. Pixel (x, y) lies on
// the view plane at u = (x - OffsetX) / ScaleX, v = (OffsetY - y) / ScaleY,
// the model point Q = u U + v V (U, V the basis columns). The ray from the
// eye E through Q meets the plane n . P = d at E + t (Q - E), and as Q lies
// on the view plane its depth is t |Dist|. So
//   1 / depth = n . (Q - E) / (|Dist| (d - n . E)),
// which is affine in u and v, and so in x and y.

#include "geometry/DepthPlane.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "numeric/Checked.h"

namespace graph3d {

namespace {

using numeric::Extended;

struct TVec {
  Extended x, y, z;
};

TVec Minus(TPoint3D p, TPoint3D q) {
  return {static_cast<Extended>(p.x) - q.x, static_cast<Extended>(p.y) - q.y,
          static_cast<Extended>(p.z) - q.z};
}

Extended Dot(TVec p, TVec q) { return p.x * q.x + p.y * q.y + p.z * q.z; }
Extended Dot(TVec p, TPoint3D q) { return p.x * q.x + p.y * q.y + p.z * q.z; }

TVec Cross(TVec p, TVec q) {
  return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}

bool Finite(const TDepthPlane& p) {
  return std::isfinite(p.a) && std::isfinite(p.b) && std::isfinite(p.c);
}

// The reciprocal of a point's depth: its distance from the eye along the
// line of sight; 0 for a point on the plane of the eye.
double ReciprocalDepth(const TView& view, TPoint3D p) {
  const Extended depth = std::fabs(Dot(Minus(p, view.Eye), view.Normal));
  return depth > 0 ? static_cast<double>(1 / depth) : 0.0;
}

// One depth for the whole triangle: that of its centroid.
TDepthPlane Flat(const TView& view, TPoint3D A, TPoint3D B, TPoint3D C) {
  const TPoint3D centroid{(A.x + B.x + C.x) / 3, (A.y + B.y + C.y) / 3, (A.z + B.z + C.z) / 3};
  const double r = ReciprocalDepth(view, centroid);
  return {0, 0, r, r, r};
}

}  // namespace

TDepthPlane DepthPlane(const TView& view, TPoint3D A, TPoint3D B, TPoint3D C) {
  const TVec n = Cross(Minus(B, A), Minus(C, A));
  const TVec toEye = Minus(view.Eye, A);  // d - n . E = -n . (E - A)
  const Extended denominator = -Dot(n, toEye) * std::fabs(static_cast<Extended>(view.Dist));
  if (denominator == 0 || view.ScaleX == 0 || view.ScaleY == 0) return Flat(view, A, B, C);
  const auto& m = view.ProjMatrix;
  const Extended nU = n.x * m[0][0] + n.y * m[1][0] + n.z * m[2][0];
  const Extended nV = n.x * m[0][1] + n.y * m[1][1] + n.z * m[2][1];
  const Extended nE = Dot(n, view.Eye);
  const Extended k = 1 / denominator;
  const Extended perX = nU / view.ScaleX, perY = nV / view.ScaleY;
  const double corners[] = {ReciprocalDepth(view, A), ReciprocalDepth(view, B),
                            ReciprocalDepth(view, C)};
  const TDepthPlane plane{static_cast<double>(k * perX), static_cast<double>(-k * perY),
                          static_cast<double>(k * (perY * view.OffsetY - perX * view.OffsetX - nE)),
                          *std::min_element(std::begin(corners), std::end(corners)),
                          *std::max_element(std::begin(corners), std::end(corners))};
  return Finite(plane) ? plane : Flat(view, A, B, C);
}

}  // namespace graph3d
