// SPDX-License-Identifier: GPL-3.0-or-later
// From a model-space point to a pixel: central projection onto the view
// plane, coordinates in the plane's basis, and the linear map of the chosen
// window onto the picture.

#include "geometry/View.h"
#include "numeric/Checked.h"

namespace geometry {

using numeric::Extended;
using numeric::StoreDouble;

void SetWindow(TView& view, double WX1, double WX2, double WY1, double WY2,
               std::int32_t width, std::int32_t height) {
  view.ScaleX = StoreDouble(numeric::Divide(width, static_cast<Extended>(WX2) - WX1));
  view.ScaleY = StoreDouble(numeric::Divide(height, static_cast<Extended>(WY2) - WY1));
  view.OffsetX = StoreDouble(-static_cast<Extended>(WX1) * view.ScaleX);
  view.OffsetY = StoreDouble(static_cast<Extended>(WY2) * view.ScaleY);
}

std::int32_t ScreenX(const TView& view, double u) {
  return numeric::RoundInt32(static_cast<Extended>(view.ScaleX) * u + view.OffsetX);
}

std::int32_t ScreenY(const TView& view, double v) {
  return numeric::RoundInt32(view.OffsetY - static_cast<Extended>(view.ScaleY) * v);
}

// The dot products of P with the basis columns: m[row x, y, z][column u, v].
TPlanePoint ProjectPoint(const TView& view, TPoint3D P) {
  const auto& m = view.ProjMatrix;
  return {StoreDouble(static_cast<Extended>(m[0][0]) * P.x + static_cast<Extended>(m[1][0]) * P.y +
                      static_cast<Extended>(m[2][0]) * P.z),
          StoreDouble(static_cast<Extended>(m[0][1]) * P.x + static_cast<Extended>(m[1][1]) * P.y +
                      static_cast<Extended>(m[2][1]) * P.z)};
}

namespace {

// P - Eye in extended precision, and how far it reaches along the normal.
struct TFromEye {
  Extended dx, dy, dz, alongNormal;
};

TFromEye FromEye(const TView& view, TPoint3D P) {
  const TPoint3D e = view.Eye;
  const TPoint3D n = view.Normal;
  const Extended dx = static_cast<Extended>(P.x) - e.x;
  const Extended dy = static_cast<Extended>(P.y) - e.y;
  const Extended dz = static_cast<Extended>(P.z) - e.z;
  return {dx, dy, dz, dx * n.x + dy * n.y + dz * n.z};
}

}  // namespace

TPoint3D CentralProject(const TView& view, TPoint3D P) {
  const TPoint3D e = view.Eye;
  const TPoint3D n = view.Normal;
  const double numerator = StoreDouble(-static_cast<Extended>(n.x) * e.x -
                                       static_cast<Extended>(n.y) * e.y -
                                       static_cast<Extended>(n.z) * e.z);
  const TFromEye d = FromEye(view, P);
  const double t = StoreDouble(numeric::Divide(numerator, d.alongNormal));
  return {StoreDouble(d.dx * t + e.x), StoreDouble(d.dy * t + e.y), StoreDouble(d.dz * t + e.z)};
}

// The eye looks at the origin: against the normal from a positive distance,
// along it from a negative one.
bool BehindEye(const TView& view, TPoint3D P) {
  const Extended alongNormal = FromEye(view, P).alongNormal;
  if (view.Dist > 0) return alongNormal >= 0;
  if (view.Dist < 0) return alongNormal <= 0;
  return true;
}

}  // namespace geometry
