// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "geometry/ViewFixture.h"

namespace geometry_test {
namespace {

using geometry::CentralProject;
using geometry::ProjectPoint;
using geometry::ScreenX;
using geometry::ScreenY;
using geometry::SetView;
using geometry::TPlanePoint;

// Column and row of a picture.
struct Pixel {
  std::int32_t x = 0, y = 0;
  friend bool operator==(const Pixel&, const Pixel&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.x << ", " << p.y << ")";
  }
};

class Projection : public ViewFixture {
 protected:
  // The panel's defaults: window -7 ... 7, Alfa 85, Beta 25, Dist 15.
  void SetDefaultView() {
    SetWindow(-7, 7, -7, 7);
    SetView(view, 85, 25, 15);
  }

  // The three stages for one point.
  Pixel PixelOf(TPoint3D p) const {
    const TPlanePoint q = ProjectPoint(view, CentralProject(view, p));
    return {ScreenX(view, q.u), ScreenY(view, q.v)};
  }
};

TEST_F(Projection, DefaultWindowMapsTheSquareOntoThePicture) {
  SetWindow(-7, 7, -7, 7);
  EXPECT_NEAR(view.ScaleX, 35.714286, kSixDecimals);
  EXPECT_NEAR(view.ScaleY, 35.714286, kSixDecimals);
  EXPECT_EQ(view.OffsetX, 250);
  EXPECT_EQ(view.OffsetY, 250);
  struct Case {
    double plane;
    std::int32_t column, row;
  };
  // u = X2 and v = Y1 land one past the last column and row.
  const Case cases[] = {{0, 250, 250}, {7, 500, 0}, {-7, 0, 500}, {3.5, 375, 125}};
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenX(view, c.plane), c.column) << "u = " << c.plane;
    EXPECT_EQ(ScreenY(view, c.plane), c.row) << "v = " << c.plane;
  }
}

// One rounding, straight to an integer, halves to the even neighbour.
TEST_F(Projection, PixelRoundingSendsHalvesToEven) {
  SetWindow(0, 500, 0, 500);  // scale 1: column = u, row = 500 - v
  struct Case {
    double u;
    std::int32_t column;
  };
  const Case cases[] = {{250.5, 250}, {251.5, 252}, {-0.5, 0}, {-1.5, -2},
                        {250.49999999999997, 250}, {2147483646.5, 2147483646}};
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenX(view, c.u), c.column) << "u = " << c.u;
    EXPECT_EQ(ScreenY(view, 500 - c.u), c.column) << "v = " << 500 - c.u;
  }
}

TEST_F(Projection, PixelOutsideThe32BitRangeIsAnInvalidOperation) {
  SetWindow(0, 500, 0, 500);
  for (double u : {2147483647.5, -2147483649.0, 1e300})
    EXPECT_EQ(FaultOf([&] { ScreenX(view, u); }), FloatFault::InvalidOperation) << u;
  EXPECT_EQ(FaultOf([&] { ScreenY(view, -1e12); }), FloatFault::InvalidOperation);
}

TEST_F(Projection, EmptyWindowIsADivisionByZero) {
  EXPECT_EQ(FaultOf([&] { SetWindow(3, 3, -7, 7); }), FloatFault::DivisionByZero);
  // The x scale is written before the y one faults.
  EXPECT_EQ(FaultOf([&] { SetWindow(-7, 7, 2, 2); }), FloatFault::DivisionByZero);
  EXPECT_NEAR(view.ScaleX, 35.714286, kSixDecimals);
}

TEST_F(Projection, ReversedWindowMirrorsThePicture) {
  SetWindow(7, -7, 7, -7);
  EXPECT_NEAR(view.ScaleX, -35.714286, kSixDecimals);
  EXPECT_NEAR(view.ScaleY, -35.714286, kSixDecimals);
  EXPECT_EQ(ScreenX(view, 7), 0);
  EXPECT_EQ(ScreenX(view, -7), 500);
  EXPECT_EQ(ScreenY(view, 7), 500);
  EXPECT_EQ(ScreenY(view, -7), 0);
}

TEST_F(Projection, DefaultViewExamples) {
  SetDefaultView();
  struct Case {
    TPoint3D p;
    double t;
    std::optional<TPoint3D> q;
    double u, v;
    Pixel pixel;
  };
  const Case cases[] = {
      {{0, 0, 2}, 1.059714, TPoint3D{-0.070752, -0.808699, 1.740885}, 0, 1.920854, {250, 181}},
      {{6, 0, 0}, 1.032627, std::nullopt, -6.172184, -0.228212, {30, 258}},
  };
  for (const auto& c : cases) {
    const TPoint3D q = CentralProject(view, c.p);
    // Q - Eye = (P - Eye) * t.
    EXPECT_NEAR((q.z - view.Eye.z) / (c.p.z - view.Eye.z), c.t, kSixDecimals) << c.p.x;
    if (c.q) ExpectPointNear(q, *c.q, "Q");
    const TPlanePoint plane = ProjectPoint(view, q);
    EXPECT_NEAR(plane.u, c.u, kSixDecimals) << c.p.x;
    EXPECT_NEAR(plane.v, c.v, kSixDecimals) << c.p.x;
    EXPECT_EQ(PixelOf(c.p), c.pixel) << c.p.x;
  }
}

TEST_F(Projection, PlanePointsStayAndTheEyeLineMeetsTheOrigin) {
  SetDefaultView();
  const TPoint3D u = ColumnU(), v = ColumnV(), e = view.Eye;
  // On the view plane: itself, with the plane coordinates it was built from.
  const TPoint3D onPlane{3 * u.x - 2 * v.x, 3 * u.y - 2 * v.y, 3 * u.z - 2 * v.z};
  const TPoint3D q = CentralProject(view, onPlane);
  ExpectPointNear(q, onPlane, "plane point", 1e-12);
  const TPlanePoint plane = ProjectPoint(view, q);
  EXPECT_NEAR(plane.u, 3, 1e-12);
  EXPECT_NEAR(plane.v, -2, 1e-12);
  // On the line from the eye through the origin, before, beyond and behind.
  for (double s : {0.5, -2.0, 3.0}) {
    ExpectPointNear(CentralProject(view, {s * e.x, s * e.y, s * e.z}), {0, 0, 0}, "eye line",
                    1e-12);
    EXPECT_EQ(PixelOf({s * e.x, s * e.y, s * e.z}), (Pixel{250, 250})) << s;
  }
}

TEST_F(Projection, PointOnTheEyesPlaneFaults) {
  // Eye at distance 5 above the xy view plane: z = 5 has no image.
  view.Eye = {0, 0, 5};
  view.Normal = {0, 0, 1};
  EXPECT_EQ(FaultOf([&] { CentralProject(view, {3, 4, 5}); }), FloatFault::DivisionByZero);
  // Behind the eye: t = -1.
  ExpectPointNear(CentralProject(view, {3, 4, 10}), {-3, -4, 0}, "behind the eye", 0);

  // Dist 0: the eye sits at the origin; the origin itself is 0 / 0 and
  // every other point projects onto the origin.
  SetWindow(-7, 7, -7, 7);
  SetView(view, 85, 25, 0);
  EXPECT_EQ(FaultOf([&] { CentralProject(view, {0, 0, 0}); }), FloatFault::InvalidOperation);
  for (const TPoint3D p : {TPoint3D{0, 0, 2}, TPoint3D{6, 0, 0}, TPoint3D{-1, 5, 3}}) {
    ExpectPointNear(CentralProject(view, p), {0, 0, 0}, "Dist 0", 0);
    EXPECT_EQ(PixelOf(p), (Pixel{250, 250}));
  }
}

}  // namespace
}  // namespace geometry_test
