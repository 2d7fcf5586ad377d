// SPDX-License-Identifier: GPL-3.0-or-later
// The golden test's failure report: how many pixels differ and which is first.

#include <gtest/gtest.h>

#include "golden/PixelDifference.h"

namespace golden {
namespace {

using testing_support::RgbPicture;

TEST(PixelDifference, CountsDifferingPixelsAndNamesTheFirstRowByRow) {
  const RgbPicture kept{3, 2, std::vector<unsigned char>(18, 100)};
  RgbPicture rendered = kept;
  EXPECT_EQ(ComparePixels(rendered, kept).count, 0);

  rendered.rgb[3 * (1 * 3 + 0) + 1] = 7;  // green of x 0, y 1
  rendered.rgb[3 * (0 * 3 + 2) + 2] = 9;  // blue of x 2, y 0: first row by row
  const PixelDifference difference = ComparePixels(rendered, kept);
  EXPECT_EQ(difference.count, 2);
  EXPECT_EQ(difference.firstX, 2);
  EXPECT_EQ(difference.firstY, 0);
  EXPECT_EQ(Describe(difference, rendered, kept),
            "2 of 6 pixels differ; the first at x 2, y 0: rendered (100, 100, 9), "
            "kept (100, 100, 100) (red, green, blue)");
}

}  // namespace
}  // namespace golden
