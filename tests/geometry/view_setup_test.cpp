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
      // From below: the view from above mirrored through the xy-plane.
      {85, -25, TPoint3D{1.184849, 13.542885, -6.339274}, TPoint3D{0.078990, 0.902859, -0.422618},
       {-0.996195, 0.087156, 0}, {0.036834, 0.421010, 0.906308}},
      // Whole turns are taken off: the basis of Alfa 40.
      {400, 25, std::nullopt, std::nullopt, {-0.642788, 0.766044, 0},
       {-0.323744, -0.271654, 0.906308}},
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

// Angles a whole number of turns apart give the same view, bit for bit;
// a view from below is the view from above at -Beta mirrored through the
// xy-plane: Eye.z, Normal.z and the x and y entries of column v change sign.
TEST_F(ViewSetup, WholeTurnsAreTakenOffAndViewsFromBelowMirrored) {
  struct Case {
    double alfa, beta;        // as typed
    double sameAlfa, sameBeta;  // the view they give, 0 <= Beta <= 180
    bool mirrored;
  };
  const Case cases[] = {
      {400, 25, 40, 25, false},   {-320, 25, 40, 25, false}, {760, 25, 40, 25, false},
      {-90, 25, 270, 25, false},  {-200, 60, 160, 60, false}, {85, 385, 85, 25, false},
      {85, 540, 85, 180, false},  {85, -180, 85, 180, false}, {85, -25, 85, 25, true},
      {120, -335, 120, 25, false}, {300, 200, 300, 160, true}, {-30, -40, 330, 40, true},
  };
  for (const auto& c : cases) {
    const std::string what = Angles(c.alfa, c.beta);
    view.SetView(view.Eye, c.sameAlfa, c.sameBeta, kDist);
    const TPoint3D eye = view.Eye, normal = view.Normal;
    double basis[3][2];
    std::copy(&view.ProjMatrix[0][0], &view.ProjMatrix[0][0] + 6, &basis[0][0]);
    if (c.mirrored) {
      basis[0][1] = -basis[0][1];
      basis[1][1] = -basis[1][1];
    }
    const double sign = c.mirrored ? -1 : 1;

    view.SetView(view.Eye, c.alfa, c.beta, kDist);
    EXPECT_EQ(view.Eye, (TPoint3D{eye.x, eye.y, sign * eye.z})) << what;
    EXPECT_EQ(view.Normal, (TPoint3D{normal.x, normal.y, sign * normal.z})) << what;
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ((&view.ProjMatrix[0][0])[i], (&basis[0][0])[i]) << what << ", entry " << i;
  }
}

// For any angles but those that fault, the view follows the plain formulas:
// u = (-sin a, cos a, 0), v = (-sin b cos a, -sin b sin a, cos b), Normal
// toward the eye and Eye = Dist * Normal, below the xy-plane too.
// Quarter-turn angles included where the rounding lets the square roots
// succeed.
TEST_F(ViewSetup, BasisFollowsTheFormulasOverTheWholeRange) {
  std::vector<std::pair<double, double>> views;
  for (double alfa = -355; alfa < 720; alfa += 10)
    for (double beta = -175; beta < 180; beta += 10) views.push_back({alfa, beta});
  for (double alfa : {90, 180, 270, 450, -90}) views.push_back({alfa, 25});

  for (const auto& [alfa, beta] : views) {
    const std::string what = Angles(alfa, beta);
    view.SetView(view.Eye, alfa, beta, kDist);
    const Extended a = numeric::DegToRad(alfa), b = numeric::DegToRad(beta);
    const TPoint3D normal = DirectionOf(alfa, beta);
    const TPoint3D u{static_cast<double>(-std::sin(a)), static_cast<double>(std::cos(a)), 0};
    const TPoint3D v{static_cast<double>(-std::sin(b) * std::cos(a)),
                     static_cast<double>(-std::sin(b) * std::sin(a)),
                     static_cast<double>(std::cos(b))};
    ExpectPointNear(view.Normal, normal, (what + ", Normal").c_str(), 1e-14);
    ExpectPointNear(view.Eye, {kDist * normal.x, kDist * normal.y, kDist * normal.z},
                    (what + ", Eye").c_str(), 1e-12);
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
      {-90, 0, FloatFault::DivisionByZero, 90},   // as 270, reduced twice; N.z is 0
      {360, 25, FloatFault::DivisionByZero, 0},   // a whole turn is Alfa 0
      {-360, 25, FloatFault::DivisionByZero, 0},
      {85, 360, FloatFault::DivisionByZero, 85},  // and Beta 0
      {85, -720, FloatFault::DivisionByZero, 85},
      // c2 or c1 rounds just beyond -1 at these angles: square root of a
      // negative number.
      {90, 60, FloatFault::InvalidOperation, 90},
      {180, 60, FloatFault::InvalidOperation, 90},
      {270, 60, FloatFault::InvalidOperation, 90},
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
    ExpectPointNear(view.Normal, DirectionOf(c.reducedAlfa, std::fmod(c.beta, 360.0)),
                    (what + ", Normal").c_str(), 1e-15);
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
