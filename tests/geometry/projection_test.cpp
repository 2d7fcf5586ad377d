#include <gtest/gtest.h>

#include <cstdint>

#include "geometry/ViewFixture.h"

namespace geometry_test {
namespace {

using graph3d::TPixelPoint;

class Projection : public ViewFixture {
 protected:
  // The panel's defaults: window -7 ... 7, Alfa 85, Beta 25, Dist 15.
  void SetDefaultView() {
    view.SetWindow(-7, 7, -7, 7);
    view.SetView(view.Eye, 85, 25, 15);
  }

  // The three stages for one point.
  TPixelPoint PixelOf(TPoint3D p) {
    TPoint3D q;
    view.CentralProject(p, q);
    double u, v;
    view.ProjectPoint(q, u, v);
    return {view.ScreenX(u), view.ScreenY(v)};
  }
};

TEST_F(Projection, DefaultWindowMapsTheSquareOntoThePicture) {
  view.SetWindow(-7, 7, -7, 7);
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
    EXPECT_EQ(view.ScreenX(c.plane), c.column) << "u = " << c.plane;
    EXPECT_EQ(view.ScreenY(c.plane), c.row) << "v = " << c.plane;
  }
}

// One rounding, straight to an integer, halves to the even neighbour.
TEST_F(Projection, PixelRoundingSendsHalvesToEven) {
  view.SetWindow(0, 500, 0, 500);  // scale 1: column = u, row = 500 - v
  struct Case {
    double u;
    std::int32_t column;
  };
  const Case cases[] = {{250.5, 250}, {251.5, 252}, {-0.5, 0}, {-1.5, -2},
                        {250.49999999999997, 250}, {2147483646.5, 2147483646}};
  for (const auto& c : cases) {
    EXPECT_EQ(view.ScreenX(c.u), c.column) << "u = " << c.u;
    EXPECT_EQ(view.ScreenY(500 - c.u), c.column) << "v = " << 500 - c.u;
  }
}

TEST_F(Projection, PixelOutsideThe32BitRangeIsAnInvalidOperation) {
  view.SetWindow(0, 500, 0, 500);
  for (double u : {2147483647.5, -2147483649.0, 1e300})
    EXPECT_EQ(FaultOf([&] { view.ScreenX(u); }), FloatFault::InvalidOperation) << u;
  EXPECT_EQ(FaultOf([&] { view.ScreenY(-1e12); }), FloatFault::InvalidOperation);
}

TEST_F(Projection, EmptyWindowIsADivisionByZero) {
  EXPECT_EQ(FaultOf([&] { view.SetWindow(3, 3, -7, 7); }), FloatFault::DivisionByZero);
  // The x scale is written before the y one faults.
  EXPECT_EQ(FaultOf([&] { view.SetWindow(-7, 7, 2, 2); }), FloatFault::DivisionByZero);
  EXPECT_NEAR(view.ScaleX, 35.714286, kSixDecimals);
}

TEST_F(Projection, ReversedWindowMirrorsThePicture) {
  view.SetWindow(7, -7, 7, -7);
  EXPECT_NEAR(view.ScaleX, -35.714286, kSixDecimals);
  EXPECT_NEAR(view.ScaleY, -35.714286, kSixDecimals);
  EXPECT_EQ(view.ScreenX(7), 0);
  EXPECT_EQ(view.ScreenX(-7), 500);
  EXPECT_EQ(view.ScreenY(7), 500);
  EXPECT_EQ(view.ScreenY(-7), 0);
}

TEST_F(Projection, DefaultViewExamples) {
  SetDefaultView();
  struct Case {
    TPoint3D p;
    double t;
    std::optional<TPoint3D> q;
    double u, v;
    TPixelPoint pixel;
  };
  const Case cases[] = {
      {{0, 0, 2}, 1.059714, TPoint3D{-0.070752, -0.808699, 1.740885}, 0, 1.920854, {250, 181}},
      {{6, 0, 0}, 1.032627, std::nullopt, -6.172184, -0.228212, {30, 258}},
  };
  for (const auto& c : cases) {
    TPoint3D q;
    view.CentralProject(c.p, q);
    // Q - Eye = (P - Eye) * t.
    EXPECT_NEAR((q.z - view.Eye.z) / (c.p.z - view.Eye.z), c.t, kSixDecimals) << c.p.x;
    if (c.q) ExpectPointNear(q, *c.q, "Q");
    double u, v;
    view.ProjectPoint(q, u, v);
    EXPECT_NEAR(u, c.u, kSixDecimals) << c.p.x;
    EXPECT_NEAR(v, c.v, kSixDecimals) << c.p.x;
    EXPECT_EQ(PixelOf(c.p), c.pixel) << c.p.x;
  }
}

TEST_F(Projection, PlanePointsStayAndTheEyeLineMeetsTheOrigin) {
  SetDefaultView();
  const TPoint3D u = ColumnU(), v = ColumnV(), e = view.Eye;
  TPoint3D q;
  // On the view plane: itself, with the plane coordinates it was built from.
  const TPoint3D onPlane{3 * u.x - 2 * v.x, 3 * u.y - 2 * v.y, 3 * u.z - 2 * v.z};
  view.CentralProject(onPlane, q);
  ExpectPointNear(q, onPlane, "plane point", 1e-12);
  double pu, pv;
  view.ProjectPoint(q, pu, pv);
  EXPECT_NEAR(pu, 3, 1e-12);
  EXPECT_NEAR(pv, -2, 1e-12);
  // On the line from the eye through the origin, before, beyond and behind.
  for (double s : {0.5, -2.0, 3.0}) {
    view.CentralProject({s * e.x, s * e.y, s * e.z}, q);
    ExpectPointNear(q, {0, 0, 0}, "eye line", 1e-12);
    EXPECT_EQ(PixelOf({s * e.x, s * e.y, s * e.z}), (TPixelPoint{250, 250})) << s;
  }
}

TEST_F(Projection, PointOnTheEyesPlaneFaults) {
  // Eye at distance 5 above the xy view plane: z = 5 has no image.
  view.Eye = {0, 0, 5};
  view.Normal = {0, 0, 1};
  TPoint3D q;
  EXPECT_EQ(FaultOf([&] { view.CentralProject({3, 4, 5}, q); }), FloatFault::DivisionByZero);
  view.CentralProject({3, 4, 10}, q);  // behind the eye: t = -1
  ExpectPointNear(q, {-3, -4, 0}, "behind the eye", 0);

  // Dist 0: the eye sits at the origin; the origin itself is 0 / 0 and
  // every other point projects onto the origin.
  view.SetWindow(-7, 7, -7, 7);
  view.SetView(view.Eye, 85, 25, 0);
  EXPECT_EQ(FaultOf([&] { view.CentralProject({0, 0, 0}, q); }), FloatFault::InvalidOperation);
  for (const TPoint3D p : {TPoint3D{0, 0, 2}, TPoint3D{6, 0, 0}, TPoint3D{-1, 5, 3}}) {
    view.CentralProject(p, q);
    ExpectPointNear(q, {0, 0, 0}, "Dist 0", 0);
    EXPECT_EQ(PixelOf(p), (TPixelPoint{250, 250}));
  }
}

}  // namespace
}  // namespace geometry_test
