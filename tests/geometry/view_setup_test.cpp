#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>

#include "geometry/ViewFixture.h"

namespace geometry_test {
namespace {

using numeric::Extended;

constexpr double kDist = 15;

// (cos a cos b, sin a cos b, sin b) for angles in degrees.
TPoint3D DirectionOf(Extended alfa, Extended beta) {
  const Extended a = numeric::DegToRad(alfa), b = numeric::DegToRad(beta);
  return {static_cast<double>(std::cos(a) * std::cos(b)),
          static_cast<double>(std::sin(a) * std::cos(b)), static_cast<double>(std::sin(b))};
}

std::string Angles(double alfa, double beta) {
  std::ostringstream text;
  text << "Alfa " << alfa << ", Beta " << beta;
  return text.str();
}

using ViewSetup = ViewFixture;

TEST_F(ViewSetup, ExamplesGiveTheirEyeNormalAndBasis) {
  struct Case {
    double alfa, beta;
    std::optional<TPoint3D> eye, normal;
    TPoint3D u, v;
  };
  const Case cases[] = {
      // The panel's defaults.
      {85, 25, TPoint3D{1.184849, 13.542885, 6.339274}, TPoint3D{0.078990, 0.902859, 0.422618},
       {-0.996195, 0.087156, 0}, {-0.036834, -0.421010, 0.906308}},
      // One quarter turn.
      {120, 25, std::nullopt, TPoint3D{-0.453154, 0.784886, 0.422618}, {-0.866025, -0.5, 0},
       {0.211309, -0.365998, 0.906308}},
      // Two quarter turns.
      {200, 25, std::nullopt, std::nullopt, {0.342020, -0.939693, 0},
       {0.397131, 0.144544, 0.906308}},
      // 270 and above: two entries change sign.
      {300, 25, std::nullopt, std::nullopt, {0.866025, 0.5, 0}, {-0.211309, 0.365998, 0.906308}},
      // A negative Beta keeps the basis of the positive one.
      {85, -25, TPoint3D{1.184849, 13.542885, -6.339274}, std::nullopt,
       {-0.996195, 0.087156, 0}, {-0.036834, -0.421010, 0.906308}},
      // Not reduced modulo 360: not the basis of Alfa 40.
      {400, 25, std::nullopt, std::nullopt, {0.642788, 0.766044, 0},
       {-0.323744, 0.271654, 0.906308}},
  };
  for (const auto& c : cases) {
    const std::string what = Angles(c.alfa, c.beta);
    view.SetView(view.Eye, c.alfa, c.beta, kDist);
    if (c.eye) ExpectPointNear(view.Eye, *c.eye, (what + ", Eye").c_str());
    if (c.normal) ExpectPointNear(view.Normal, *c.normal, (what + ", Normal").c_str());
    ExpectPointNear(ColumnU(), c.u, (what + ", column u").c_str());
    ExpectPointNear(ColumnV(), c.v, (what + ", column v").c_str());
  }
}

// Between -90 and 0 the basis is that of the positive angle, while the eye
// and the normal follow the negative one.
TEST_F(ViewSetup, NegativeAnglesGiveTheBasisOfThePositiveOnes) {
  const double pairs[][4] = {{85, -25, 85, 25}, {-30, 25, 30, 25}, {-60, -40, 60, 40}};
  for (const auto& p : pairs) {
    view.SetView(view.Eye, p[2], p[3], kDist);
    double positive[3][2];
    std::copy(&view.ProjMatrix[0][0], &view.ProjMatrix[0][0] + 6, &positive[0][0]);
    view.SetView(view.Eye, p[0], p[1], kDist);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ((&view.ProjMatrix[0][0])[i], (&positive[0][0])[i])
          << Angles(p[0], p[1]) << ", entry " << i;
    ExpectPointNear(view.Normal, DirectionOf(p[0], p[1]), Angles(p[0], p[1]).c_str(), 1e-15);
  }
}

// For 0 < Alfa < 360 and 0 < Beta < 180 the steps give the plain formulas:
// u = (-sin a, cos a, 0), v = (-sin b cos a, -sin b sin a, cos b), Normal
// toward the eye and Eye = Dist * Normal. Quarter-turn angles included where
// the rounding lets the square roots succeed.
TEST_F(ViewSetup, BasisFollowsTheFormulasOverTheWholeRange) {
  std::vector<std::pair<double, double>> views;
  for (double alfa = 5; alfa < 360; alfa += 10)
    for (double beta = 5; beta < 180; beta += 10) views.push_back({alfa, beta});
  for (double alfa : {90, 180, 270, 360}) views.push_back({alfa, 25});

  for (const auto& [alfa, beta] : views) {
    const std::string what = Angles(alfa, beta);
    view.SetView(view.Eye, alfa, beta, kDist);
    const Extended a = numeric::DegToRad(alfa), b = numeric::DegToRad(beta);
    const TPoint3D normal = DirectionOf(alfa, beta);
    const TPoint3D u{static_cast<double>(-std::sin(a)), static_cast<double>(std::cos(a)), 0};
    const TPoint3D v{static_cast<double>(-std::sin(b) * std::cos(a)),
                     static_cast<double>(-std::sin(b) * std::sin(a)),
                     static_cast<double>(std::cos(b))};
    ExpectPointNear(view.Normal, normal, (what + ", Normal").c_str(), 1e-15);
    ExpectPointNear(view.Eye, {kDist * normal.x, kDist * normal.y, kDist * normal.z},
                    (what + ", Eye").c_str(), 1e-13);
    ExpectPointNear(ColumnU(), u, (what + ", column u").c_str(), 1e-9);
    ExpectPointNear(ColumnV(), v, (what + ", column v").c_str(), 1e-9);
  }
}

// A fault leaves Eye and the provisional Normal of the reduced
// angle written, and ProjMatrix as the previous view left it.
TEST_F(ViewSetup, FaultLeavesTheStateWrittenSoFar) {
  struct Case {
    double alfa, beta;
    FloatFault fault;
    double reducedAlfa;
  };
  const Case cases[] = {
      {85, 0, FloatFault::DivisionByZero, 85},    // 1 / N.z
      {0, 25, FloatFault::DivisionByZero, 0},     // 1 / N.y
      {120, 0, FloatFault::DivisionByZero, 30},   // 1 / N.z, after one reduction
      {200, 0, FloatFault::DivisionByZero, 20},   // after two reductions
      {-90, 0, FloatFault::DivisionByZero, -90},  // N.x is not exactly 0; N.z is
      // c2 or c1 rounds just beyond -1 at these angles: square root of a
      // negative number.
      {90, 60, FloatFault::InvalidOperation, 90},
      {180, 60, FloatFault::InvalidOperation, 90},
      {270, 60, FloatFault::InvalidOperation, 90},
      {360, 60, FloatFault::InvalidOperation, 180},
  };
  for (const auto& c : cases) {
    const std::string what = Angles(c.alfa, c.beta);
    view.SetView(view.Eye, 85, 25, kDist);
    double previous[3][2];
    std::copy(&view.ProjMatrix[0][0], &view.ProjMatrix[0][0] + 6, &previous[0][0]);

    EXPECT_EQ(FaultOf([&] { view.SetView(view.Eye, c.alfa, c.beta, kDist); }), c.fault)
        << what;

    const TPoint3D direction = DirectionOf(c.alfa, c.beta);
    ExpectPointNear(view.Eye, {kDist * direction.x, kDist * direction.y, kDist * direction.z},
                    (what + ", Eye").c_str(), 1e-13);
    ExpectPointNear(view.Normal, DirectionOf(c.reducedAlfa, c.beta), (what + ", Normal").c_str(),
                    1e-15);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ((&view.ProjMatrix[0][0])[i], (&previous[0][0])[i]) << what << ", entry " << i;
  }
}

TEST_F(ViewSetup, LightPointsFromTheOriginTowardTheLight) {
  struct Case {
    double alfa, beta;
    TPoint3D light;
  };
  const Case cases[] = {
      {60, 30, {0.433013, 0.75, 0.5}},
      {180, 0, {-1, 0, 0}},
      {-90, -45, {0, -0.707107, -0.707107}},
  };
  for (const auto& c : cases) {
    view.SetLight(view.Light, c.alfa, c.beta);
    ExpectPointNear(view.Light, c.light, Angles(c.alfa, c.beta).c_str());
  }
}

}  // namespace
}  // namespace geometry_test
