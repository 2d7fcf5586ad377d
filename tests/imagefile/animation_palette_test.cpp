// SPDX-License-Identifier: GPL-3.0-or-later
// The animation's palette counts the colours of every part of a frame: a
// large frame is counted from a sample of its pixels, which must still
// reach every region of it, its last rows and columns included.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "imagefile/AnimationEncoding.h"
#include "support/BlankPicture.h"

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// A width x height frame in `background`, with `patch` over the given
// columns and rows (from inclusive, to exclusive).
image::TBitmap Frame(int width, int height, Rgb background, Rgb patch, int x0, int x1, int y0,
                  int y1) {
  image::TBitmap frame = testing_support::BlankPicture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgb c = x >= x0 && x < x1 && y >= y0 && y < y1 ? patch : background;
      std::uint8_t* pixel = frame.ScanLine(y) + 3 * x;
      pixel[0] = c.b;
      pixel[1] = c.g;
      pixel[2] = c.r;
    }
  return frame;
}

bool HoldsNear(const std::vector<std::uint8_t>& palette, Rgb c) {
  for (std::size_t i = 0; i + 2 < palette.size(); i += 3)
    if (std::abs(palette[i] - c.r) <= 2 && std::abs(palette[i + 1] - c.g) <= 2 &&
        std::abs(palette[i + 2] - c.b) <= 2)
      return true;
  return false;
}

TEST(AnimationPalette, HoldsTheColoursOfEveryRegionOfLargeAndSmallFrames) {
  const Rgb background{255, 255, 230}, patch{20, 60, 200};
  const struct {
    const char* what;
    int width, height, x0, x1, y0, y1;
  } cases[] = {
      {"small frame, patch at the lower right", 300, 200, 250, 300, 150, 200},
      {"large frame, patch at the lower right", 1500, 1100, 1300, 1500, 900, 1100},
      {"large frame, patch in the last rows only", 1200, 1030, 0, 1200, 1024, 1030},
      {"tall frame, patch in the last columns only", 300, 2000, 290, 300, 0, 2000},
  };
  for (const auto& c : cases) {
    imagefile::AnimationPalette palette;
    ASSERT_EQ(palette.Add(Frame(c.width, c.height, background, patch, c.x0, c.x1, c.y0, c.y1)),
              "")
        << c.what;
    std::string error;
    const std::vector<std::uint8_t> colours = palette.Make(error);
    ASSERT_EQ(error, "") << c.what;
    EXPECT_TRUE(HoldsNear(colours, background)) << c.what;
    EXPECT_TRUE(HoldsNear(colours, patch)) << c.what;
  }
}

}  // namespace
