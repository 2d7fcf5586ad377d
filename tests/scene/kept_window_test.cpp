// SPDX-License-Identifier: GPL-3.0-or-later
// The window of the view plane on a change of the picture's shape: the
// same centre, every part of the old window still shown, the side whose
// share grew widened, and the new shape's proportions (y to's rule).

#include <gtest/gtest.h>

#include <cmath>

#include "numeric/NumberRule.h"
#include "scene/KeptWindow.h"

namespace {

TEST(KeptWindow, KeepsTheCentreAndShowsAllItShowedInEveryShape) {
  const struct {
    double X1, X2, Y1;
    int oldWidth, oldHeight, newWidth, newHeight;
  } cases[] = {
      {-7, 7, -7, 500, 500, 500, 500},     // the design size: unchanged
      {-7, 7, -7, 500, 500, 800, 600},     // wider
      {-7, 7, -7, 500, 500, 400, 1000},    // taller
      {-7, 7, -7, 500, 500, 1920, 1080},   // full screen
      {-7, 7, -7, 500, 500, 250, 250},     // smaller, same shape: the same window
      {-2, 10, 3, 640, 360, 360, 640},     // turned on its side, off-centre
      {-1e-3, 2e-3, 5e-4, 300, 200, 1000, 16},
      {1e5, 1e5 + 4, -7, 16, 16, 8192, 16},
      {5, -5, -5, 500, 500, 700, 500},     // a mirrored window stays mirrored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.newWidth) + " x " + std::to_string(c.newHeight));
    const double Y2 = c.Y1 + (c.X2 - c.X1) * c.oldHeight / c.oldWidth;  // as it was shown
    const geometry::TPlaneWindow w =
        scene::KeptWindow(c.X1, c.X2, c.Y1, c.oldWidth, c.oldHeight, c.newWidth, c.newHeight);
    const double scale = std::abs(c.X2 - c.X1) * 1e-12;
    EXPECT_NEAR(w.X1 + w.X2, c.X1 + c.X2, scale);
    EXPECT_NEAR(w.Y1 + w.Y2, c.Y1 + Y2, scale);
    EXPECT_NEAR((w.Y2 - w.Y1) * c.newWidth, (w.X2 - w.X1) * c.newHeight,
                scale * (c.newWidth + c.newHeight));
    // Nothing shown before falls outside, and one side keeps its length.
    const double across = std::abs(w.X2 - w.X1), up = std::abs(w.Y2 - w.Y1);
    EXPECT_GE(across, std::abs(c.X2 - c.X1) - scale);
    EXPECT_GE(up, std::abs(Y2 - c.Y1) - scale);
    EXPECT_TRUE(std::abs(across - std::abs(c.X2 - c.X1)) <= scale ||
                std::abs(up - std::abs(Y2 - c.Y1)) <= scale);
    EXPECT_EQ(w.X2 > w.X1, c.X2 > c.X1);
  }
  // The same shape gives the same window bit for bit.
  const geometry::TPlaneWindow same = scene::KeptWindow(-7, 7, -7, 500, 500, 500, 500);
  EXPECT_EQ(same.X1, -7);
  EXPECT_EQ(same.X2, 7);
  EXPECT_EQ(same.Y1, -7);
  EXPECT_EQ(same.Y2, 7);
}

TEST(KeptWindow, NumbersAreWrittenSoThatTheyReadBackTheSame) {
  for (const double value : {-7.0, 0.1, -9.333333333333334, 1e-300, 123456789.125, 1e6,
                             -2.5e-7}) {
    const std::string text = numeric::RoundTripText(value);
    EXPECT_EQ(static_cast<double>(numeric::ReadNumber(text).value()), value) << text;
  }
}

}  // namespace
