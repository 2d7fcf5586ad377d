// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "image/BlockMeans.h"
#include "support/BlankPicture.h"

namespace {

// A picture whose blue, green and red bytes are all `values`, row after row.
image::TBitmap Grey(int width, int height, const std::vector<int>& values) {
  image::TBitmap picture = testing_support::BlankPicture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) picture.ScanLine(y)[3 * x + c] = values[y * width + x];
  return picture;
}

// Means rounded half up: below a half down, a half and above up.
TEST(BlockMeans, EachPixelIsItsBlocksMeanRoundedHalfUp) {
  const struct {
    int k;
    std::vector<int> block;
    int mean;
  } cases[] = {
      {2, {0, 0, 0, 1}, 0},           // 0.25
      {2, {0, 1, 1, 0}, 1},           // 0.5
      {2, {0, 1, 1, 1}, 1},           // 0.75
      {2, {254, 255, 255, 255}, 255}, // 254.75
      {2, {100, 101, 100, 100}, 100}, // 100.25
      {3, {1, 1, 1, 1, 0, 0, 0, 0, 0}, 0},  // 4 / 9
      {3, {1, 1, 1, 1, 1, 0, 0, 0, 0}, 1},  // 5 / 9
      {4, std::vector<int>(16, 255), 255},
      {4, {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},  // exactly 0.5
      {4, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    image::TBitmap small;
    image::BlockMeans(Grey(c.k, c.k, c.block), c.k, small);
    ASSERT_EQ(small.Width(), 1);
    ASSERT_EQ(small.Height(), 1);
    for (int channel = 0; channel < 3; ++channel)
      EXPECT_EQ(small.ScanLine(0)[channel], c.mean) << "k " << c.k << ", block of " << c.block[0];
  }
}

// Channels are kept apart, each block stays in its place, and a part block
// at the right or bottom edge is left out.
TEST(BlockMeans, ChannelsAndBlocksStayApart) {
  image::TBitmap large = Grey(5, 5, std::vector<int>(25, 0));
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) large.ScanLine(y)[3 * x + 2] = 200;  // red, block (1, 0)
  large.ScanLine(3)[0] = 3;  // blue, block (0, 1): 3 / 4 rounds to 1
  large.ScanLine(4)[3 * 4 + 1] = 255;  // green in the left-out column and row
  image::TBitmap small;
  image::BlockMeans(large, 2, small);
  ASSERT_EQ(small.Width(), 2);
  ASSERT_EQ(small.Height(), 2);
  const std::vector<std::vector<int>> expected = {{0, 0, 0, 0, 0, 200}, {1, 0, 0, 0, 0, 0}};
  for (int y = 0; y < 2; ++y)
    EXPECT_EQ(std::vector<int>(small.ScanLine(y), small.ScanLine(y) + 6), expected[y]) << y;
}

}  // namespace
