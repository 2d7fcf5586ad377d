// SPDX-License-Identifier: GPL-3.0-or-later
// The eye, the view plane and its basis, and the light, set up from the
// panel's angles once per Start.

#include <cmath>

#include "geometry/Vector.h"
#include "geometry/View.h"
#include "numeric/Checked.h"

namespace geometry {

using numeric::Extended;
using numeric::StoreDouble;

namespace {

// Rows and columns of ProjMatrix.
enum Axis { kX = 0, kY = 1, kZ = 2 };
enum PlaneAxis { kU = 0, kV = 1 };

// The unit vector at horizontal angle a and vertical angle b (radians).
TPoint3D Direction(Extended a, Extended b) {
  return {StoreDouble(std::cos(a) * std::cos(b)), StoreDouble(std::sin(a) * std::cos(b)),
          StoreDouble(std::sin(b))};
}

// Rotation by 90 degrees about z, applied to both columns.
void QuarterTurn(double (&basis)[3][2]) {
  for (int column : {kU, kV}) {
    const double oldX = basis[kX][column];
    basis[kX][column] = -basis[kY][column];
    basis[kY][column] = oldX;
  }
}

// Normal and basis written down from the angles a and b (radians), for
// the angles at which TangentPlaneBasis breaks down. The eye stays as the
// view's steps put it.
void WriteViewDown(TView& view, Extended a, Extended b) {
  view.Normal = Direction(a, b);
  auto& m = view.ProjMatrix;
  m[kX][kU] = StoreDouble(-std::sin(a));
  m[kY][kU] = StoreDouble(std::cos(a));
  m[kZ][kU] = 0;
  m[kX][kV] = StoreDouble(-std::sin(b) * std::cos(a));
  m[kY][kV] = StoreDouble(-std::sin(b) * std::sin(a));
  m[kZ][kV] = StoreDouble(std::cos(b));
}

// Alfa by whole turns into [0, 360): the remainder is exact; a negative one
// gains a turn, rounded to Double, and one that rounds to 360 counts as 0.
double ReducedAlfa(double alfa) {
  double reduced = std::fmod(alfa, 360.0);
  if (reduced < 0) reduced = StoreDouble(static_cast<Extended>(reduced) + 360);
  return reduced == 360 ? 0 : reduced;
}

// Beta by whole turns into (-180, 180].
double ReducedBeta(double beta) {
  const double reduced = std::fmod(beta, 360.0);
  if (reduced > 180) return StoreDouble(static_cast<Extended>(reduced) - 360);
  if (reduced <= -180) return StoreDouble(static_cast<Extended>(reduced) + 360);
  return reduced;
}

// Steps 5 to 7 of the view: the basis for the provisional normal n and the
// vertical angle b, from where the tangent plane of the unit sphere at n
// meets the axes. Faults where the plane is parallel to an axis (a zero
// entry of n), meets one beyond the number range, or where rounding leaves
// c1 or c2 beyond -1 and a sine is the root of a negative number.
void TangentPlaneBasis(TPoint3D n, Extended b, double (&m)[3][2]) {
  // 5. Where the tangent plane at n meets the axes.
  const TPoint3D origin{};
  const TPoint3D px{StoreDouble(numeric::Divide(1, n.x)), 0, 0};
  const TPoint3D py{0, StoreDouble(numeric::Divide(1, n.y)), 0};
  const TPoint3D pz{0, 0, StoreDouble(numeric::Divide(1, n.z))};

  // 6. Cosines of the angles at an apex between the directions to p and q.
  const auto cosineAt = [](TPoint3D apex, TPoint3D p, TPoint3D q) {
    return UnboundedCosine(VecSub(apex, p), VecSub(apex, q));
  };
  const double c1 = cosineAt(n, px, pz);      // images of the x and z axes
  const double c2 = cosineAt(n, py, pz);      // images of the y and z axes
  const double c3 = cosineAt(px, origin, n);  // length of the image of x's unit
  const double c4 = cosineAt(py, origin, n);  // length of the image of y's unit

  // 7. Basis.
  const Extended sineX = numeric::SquareRoot(1 - static_cast<Extended>(c1) * c1);
  const Extended sineY = numeric::SquareRoot(1 - static_cast<Extended>(c2) * c2);
  m[kX][kU] = StoreDouble(-sineX * c3);
  m[kX][kV] = StoreDouble(static_cast<Extended>(c3) * c1);
  m[kY][kU] = StoreDouble(sineY * c4);
  m[kY][kV] = StoreDouble(static_cast<Extended>(c4) * c2);
  m[kZ][kU] = 0;
  m[kZ][kV] = StoreDouble(std::cos(b));
}

// The view for 0 <= Alfa < 360 and 0 <= Beta <= 180, in its steps: the
// basis is built for Alfa reduced by up to two quarter turns and turned
// back. Where that construction breaks down, the view is written down from
// the angles; elsewhere it is kept for its exact figures.
void SetUpperView(TView& view, double Alfa, double Beta, double Distance) {
  // 1. There is one projection, the central one: nothing to choose.

  // 2. Eye point.
  const Extended a = numeric::DegToRad(Alfa);
  const Extended b = numeric::DegToRad(Beta);
  view.Eye.x = StoreDouble(std::cos(a) * Distance * std::cos(b));
  view.Eye.y = StoreDouble(std::sin(a) * Distance * std::cos(b));
  view.Eye.z = StoreDouble(std::sin(b) * Distance);

  // 3. Horizontal angle reduced by up to two quarter turns.
  Extended reduced = Alfa;
  int turns = 0;
  while (turns < 2 && reduced > 90) {
    reduced -= 90;
    ++turns;
  }

  // 4. Provisional normal, of the reduced angle.
  const TPoint3D n = Direction(numeric::DegToRad(reduced), b);
  view.Normal = n;

  // 5 to 7. The basis; a fault here comes from the angles alone.
  auto& m = view.ProjMatrix;
  try {
    TangentPlaneBasis(n, b, m);
  } catch (const numeric::FloatFaultError&) {
    WriteViewDown(view, a, b);
    return;
  }

  // 8. Turn the basis back to the unreduced angle.
  if (Alfa <= 90) return;
  view.Normal = Direction(a, b);
  if (Alfa >= 270) {
    m[kX][kU] = -m[kX][kU];
    m[kY][kV] = -m[kY][kV];
    return;
  }
  for (int turn = 0; turn < turns; ++turn) QuarterTurn(m);
}

}  // namespace

TPoint3D SetLight(double AlfaLightDeg, double BetaLightDeg) {
  return Direction(numeric::DegToRad(AlfaLightDeg), numeric::DegToRad(BetaLightDeg));
}

// Angles outside 0 <= Alfa < 360 and 0 <= Beta <= 180 are first brought into
// Alfa in [0, 360) and Beta in (-180, 180] by whole turns; a view from below
// (Beta < 0) is the view from above at -Beta mirrored through the xy-plane.
void SetView(TView& view, double Alfa, double Beta, double Distance) {
  view.Dist = Distance;
  const double alfa = ReducedAlfa(Alfa);
  const double beta = ReducedBeta(Beta);
  if (beta >= 0) {
    SetUpperView(view, alfa, beta, Distance);
    return;
  }
  SetUpperView(view, alfa, -beta, Distance);
  view.Eye.z = -view.Eye.z;
  view.Normal.z = -view.Normal.z;
  view.ProjMatrix[kX][kV] = -view.ProjMatrix[kX][kV];
  view.ProjMatrix[kY][kV] = -view.ProjMatrix[kY][kV];
}

}  // namespace geometry
