// SPDX-License-Identifier: GPL-3.0-or-later
// Every finite view angle paints the surface, also the angles at which the
// view's basis is written down from the angles rather than constructed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/HeadlessProgram.h"
#include "support/SameTextsRun.h"

namespace {

using testing_support::SameTextsRun;
namespace field = scene::field;

std::string Text(double angle) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", angle);
  return text;
}

SameTextsRun RunAt(double alfa, double beta) {
  scene::TPanelTexts texts = scene::DefaultTexts();
  texts[field::EditAlfa] = Text(alfa);
  texts[field::EditBeta] = Text(beta);
  return SameTextsRun(texts);
}

// The mean over all pixels and channels of the difference in levels.
double MeanDifference(const image::TBitmap& a, const image::TBitmap& b) {
  double sum = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < 3 * a.Width(); ++x) sum += std::abs(a.ScanLine(y)[x] - b.ScanLine(y)[x]);
  return sum / (3.0 * a.Width() * a.Height());
}

// The default torus from each angle at which the construction of the view
// breaks down or is at its limit, and 0.001 degrees further in both angles:
// both paint, and the pictures differ by a few levels on average (a basis
// mirrored left to right differs by 6 to 50 levels).
TEST(ViewAngles, SingularAnglesPaintLikeTheirNeighbours) {
  for (double alfa : {0, 90, 180, 270, 360, -360, 720, 85}) {
    for (double beta : {0, 90, -90, 180, 25}) {
      const std::string what = "Alfa " + Text(alfa) + ", Beta " + Text(beta);
      const SameTextsRun at = RunAt(alfa, beta);
      const SameTextsRun beside = RunAt(alfa + 0.001, beta + 0.001);
      ASSERT_EQ(at.outcome.end, render::TRunOutcome::End::Painted)
          << what << ": " << at.outcome.Text();
      ASSERT_EQ(beside.outcome.end, render::TRunOutcome::End::Painted) << what;
      EXPECT_FALSE(testing_support::HeadlessProgram::AllPixels(at.picture, 255, 255, 230)) << what;
      const double difference = MeanDifference(at.picture, beside.picture);
      EXPECT_LT(difference, 2) << what;
    }
  }
}

}  // namespace
