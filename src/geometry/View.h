// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view: the eye, the view plane through the origin with its normal and
// basis, and the linear map of the plane's window onto the picture. A value
// that the Start command sets up once per run and every corner is
// projected through.

#include <cstdint>

#include "geometry/Point3D.h"

namespace geometry {

struct TView {
  TPoint3D Eye;
  // The eye's distance from the origin as SetView was given it: when
  // negative the eye sits opposite the normal and looks along it.
  double Dist = 0;
  TPoint3D Normal;  // of the view plane, pointing toward the eye
  // The plane's basis: rows x, y, z; columns u (to the right), v (upward).
  double ProjMatrix[3][2] = {};
  // Pixel mapping: column = ScaleX * u + OffsetX, row = OffsetY - ScaleY * v.
  double ScaleX = 0, ScaleY = 0, OffsetX = 0, OffsetY = 0;
};

// The window of the view plane the picture shows: u from X1 to X2, v from
// Y1 to Y2.
struct TPlaneWindow {
  double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
};

// Eye, normal and basis for the horizontal angle Alfa and the vertical angle
// Beta (degrees) at `Distance` from the origin. Any angle is taken by whole
// turns into 0 <= Alfa < 360 and -180 < Beta <= 180; a negative Beta looks
// from below the xy-plane. Any finite angles and Distance give a view; none
// faults.
void SetView(TView& view, double Alfa, double Beta, double Distance);

// The unit vector toward the light.
TPoint3D SetLight(double AlfaLightDeg, double BetaLightDeg);

// Maps the window [WX1, WX2] x [WY1, WY2] of the view plane onto a picture
// of `width` x `height` pixels.
void SetWindow(TView& view, double WX1, double WX2, double WY1, double WY2,
               std::int32_t width, std::int32_t height);

// u = X1 falls on column 0, u = X2 on column `width`. Rounds once, halves
// to even; a result beyond 32 bits is the invalid-operation fault.
std::int32_t ScreenX(const TView& view, double u);
// v = Y2 falls on row 0, v = Y1 on row `height`: rows grow downwards.
std::int32_t ScreenY(const TView& view, double v);

struct TPlanePoint {
  double u = 0, v = 0;
};

// Coordinates of P in the plane's basis.
TPlanePoint ProjectPoint(const TView& view, TPoint3D P);

// Where the line from the eye through P meets the view plane; a point on
// the plane through the eye parallel to it has no image and faults.
TPoint3D CentralProject(const TView& view, TPoint3D P);

// Whether P does not lie strictly before the eye, on the origin's side of
// the plane through the eye parallel to the view plane. Its central
// projection would land on the wrong side of the picture, or fault. An eye
// at the origin sees nothing.
bool BehindEye(const TView& view, TPoint3D P);

}  // namespace geometry
