// From a model-space point to a pixel: central projection onto the view
// plane, coordinates in the plane's basis, and the linear map of the chosen
// window onto the picture.

#include "Graph3d_2005/Draw3D.h"
#include "numeric/Checked.h"

namespace graph3d {

using numeric::Extended;
using numeric::StoreDouble;

void TDraw3D::SetWindow(double WX1, double WX2, double WY1, double WY2) {
  const Extended width = Image->Width();
  const Extended height = Image->Height();
  ScaleX = StoreDouble(numeric::Divide(width, static_cast<Extended>(WX2) - WX1));
  ScaleY = StoreDouble(numeric::Divide(height, static_cast<Extended>(WY2) - WY1));
  OffsetX = StoreDouble(-static_cast<Extended>(WX1) * ScaleX);
  OffsetY = StoreDouble(static_cast<Extended>(WY2) * ScaleY);
}

// u = X1 falls on column 0, u = X2 on column W.
std::int32_t TDraw3D::ScreenX(double u) {
  return numeric::RoundInt32(static_cast<Extended>(ScaleX) * u + OffsetX);
}

// v = Y2 falls on row 0, v = Y1 on row H: rows grow downwards.
std::int32_t TDraw3D::ScreenY(double v) {
  return numeric::RoundInt32(OffsetY - static_cast<Extended>(ScaleY) * v);
}

// The dot products of P with the basis columns: m[row x, y, z][column u, v].
void TDraw3D::ProjectPoint(TPoint3D P, double& u, double& v) {
  const auto& m = ProjMatrix;
  u = StoreDouble(static_cast<Extended>(m[0][0]) * P.x + static_cast<Extended>(m[1][0]) * P.y +
                  static_cast<Extended>(m[2][0]) * P.z);
  v = StoreDouble(static_cast<Extended>(m[0][1]) * P.x + static_cast<Extended>(m[1][1]) * P.y +
                  static_cast<Extended>(m[2][1]) * P.z);
}

// Q is where the line from the eye through P meets the view plane; a point
// on the plane through the eye parallel to it has no image and faults.
void TDraw3D::CentralProject(TPoint3D P, TPoint3D& Q) {
  const TPoint3D e = Eye;
  const TPoint3D n = Normal;
  const double numerator = StoreDouble(-static_cast<Extended>(n.x) * e.x -
                                       static_cast<Extended>(n.y) * e.y -
                                       static_cast<Extended>(n.z) * e.z);
  const Extended dx = static_cast<Extended>(P.x) - e.x;
  const Extended dy = static_cast<Extended>(P.y) - e.y;
  const Extended dz = static_cast<Extended>(P.z) - e.z;
  const Extended denominator = dx * n.x + dy * n.y + dz * n.z;
  const double t = StoreDouble(numeric::Divide(numerator, denominator));
  Q.x = StoreDouble(dx * t + e.x);
  Q.y = StoreDouble(dy * t + e.y);
  Q.z = StoreDouble(dz * t + e.z);
}

}  // namespace graph3d
