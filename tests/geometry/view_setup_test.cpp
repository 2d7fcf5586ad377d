// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>

#include "geometry/ViewFixture.h"

namespace geometry_test {
namespace {

using geometry::SetLight;
using geometry::SetView;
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
    SetView(view, c.alfa, c.beta, kDist);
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
    SetView(view, c.sameAlfa, c.sameBeta, kDist);
    const TPoint3D eye = view.Eye, normal = view.Normal;
    double basis[3][2];
    std::copy(&view.ProjMatrix[0][0], &view.ProjMatrix[0][0] + 6, &basis[0][0]);
    if (c.mirrored) {
      basis[0][1] = -basis[0][1];
      basis[1][1] = -basis[1][1];
    }
    const double sign = c.mirrored ? -1 : 1;

    SetView(view, c.alfa, c.beta, kDist);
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
    SetView(view, alfa, beta, kDist);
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

// Where the construction from the tangent plane breaks down, at a zero
// entry of the provisional normal or where rounding leaves a cosine beyond
// -1, the normal and the basis are written down from the angles, each entry
// formed in extended precision and rounded once; the eye is the one the
// construction formed first. From below the xy-plane the mirrored view is
// the same as these formulas give for the negative angle.
TEST_F(ViewSetup, WhereTheConstructionBreaksDownTheViewIsWrittenDownFromTheAngles) {
  const std::pair<double, double> views[] = {
      {85, 0}, {120, 0}, {200, 0}, {270, 0},  // N.z is 0, after 0, 1 and 2 reductions
      {0, 25}, {0, 0}, {0, 90}, {0, 180}, {0, -25}, {0, -90},  // N.y is 0
      {90, 60}, {180, 60}, {270, 60}, {90, -60},  // a cosine rounds beyond -1
      {1e-200, 25},  // the plane meets the y axis beyond the number range
  };
  for (const auto& [alfa, beta] : views) {
    const std::string what = Angles(alfa, beta);
    SetView(view, 85, 25, kDist);
    EXPECT_EQ(FaultOf([&] { SetView(view, alfa, beta, kDist); }), std::nullopt) << what;

    const Extended a = numeric::DegToRad(alfa), b = numeric::DegToRad(beta);
    const auto stored = [](Extended x) { return static_cast<double>(x); };
    EXPECT_EQ(view.Eye, (TPoint3D{stored(std::cos(a) * kDist * std::cos(b)),
                                  stored(std::sin(a) * kDist * std::cos(b)),
                                  stored(std::sin(b) * kDist)}))
        << what;
    EXPECT_EQ(view.Normal, (TPoint3D{stored(std::cos(a) * std::cos(b)),
                                     stored(std::sin(a) * std::cos(b)), stored(std::sin(b))}))
        << what;
    EXPECT_EQ(ColumnU(), (TPoint3D{stored(-std::sin(a)), stored(std::cos(a)), 0})) << what;
    EXPECT_EQ(ColumnV(), (TPoint3D{stored(-std::sin(b) * std::cos(a)),
                                   stored(-std::sin(b) * std::sin(a)), stored(std::cos(b))}))
        << what;
  }
}

// No finite angle faults, also just beside the angles where the
// construction breaks down, at the extremes of the number range and with
// any distance; the view always follows the formulas for the angles taken
// by whole turns. Where the construction succeeds on a cosine next to -1,
// the root of 1 - c^2 can be off by the root of its rounding, 1.5e-8.
TEST_F(ViewSetup, EveryFiniteAngleAndDistanceGivesAView) {
  std::vector<double> angles = {1e-300, 4.9e-324, 1e300, 1.7976931348623157e308, 0.001, 89.999};
  for (double singular : {0, 90, 180, 270, 360, 720}) {
    angles.push_back(singular);
    angles.push_back(std::nextafter(singular, -1e9));
    angles.push_back(std::nextafter(singular, 1e9));
  }
  const std::size_t typed = angles.size();
  for (std::size_t i = 0; i < typed; ++i) angles.push_back(-angles[i]);

  for (double distance : {15.0, -15.0, 0.0, 1.7976931348623157e308}) {
    for (double alfa : angles) {
      for (double beta : angles) {
        const std::string what = Angles(alfa, beta) + ", Dist " + std::to_string(distance);
        ASSERT_EQ(FaultOf([&] { SetView(view, alfa, beta, distance); }), std::nullopt)
            << what;
        const Extended a = numeric::DegToRad(std::fmod(alfa, 360.0));
        const Extended b = numeric::DegToRad(std::fmod(beta, 360.0));
        const TPoint3D u{static_cast<double>(-std::sin(a)), static_cast<double>(std::cos(a)), 0};
        const TPoint3D v{static_cast<double>(-std::sin(b) * std::cos(a)),
                         static_cast<double>(-std::sin(b) * std::sin(a)),
                         static_cast<double>(std::cos(b))};
        const TPoint3D normal = DirectionOf(std::fmod(alfa, 360.0), std::fmod(beta, 360.0));
        ExpectPointNear(view.Normal, normal, (what + ", Normal").c_str(), 1e-12);
        ExpectPointNear(ColumnU(), u, (what + ", column u").c_str(), 1e-7);
        ExpectPointNear(ColumnV(), v, (what + ", column v").c_str(), 1e-7);
      }
    }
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
    ExpectPointNear(SetLight(c.alfa, c.beta), c.light, Angles(c.alfa, c.beta).c_str());
  }
}

}  // namespace
}  // namespace geometry_test
