// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "image/Bitmap.h"
#include "image/HugePages.h"

namespace {

// Every byte of every row, padding included.
std::vector<std::uint8_t> Bytes(const image::TBitmap& picture) {
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < picture.Height(); ++y)
    bytes.insert(bytes.end(), picture.ScanLine(y), picture.ScanLine(y) + picture.Stride());
  return bytes;
}

// A bitmap whose byte k of row y is (k + 7 y) % 251.
image::TBitmap Numbered(int width, int height) {
  image::TBitmap picture;
  picture.SetSize(width, height, {});
  for (int y = 0; y < height; ++y)
    for (int k = 0; k < picture.Stride(); ++k)
      picture.ScanLine(y)[k] = static_cast<std::uint8_t>((k + 7 * y) % 251);
  return picture;
}

// The pieces of three rows each, the last first, on threads of their own.
void BackwardsOnThreads(std::size_t count, const std::function<void(std::size_t, std::size_t)>& fill) {
  std::vector<std::thread> threads;
  for (std::size_t to = count; to > 0; to = to > 3 ? to - 3 : 0)
    threads.emplace_back(fill, to > 3 ? to - 3 : 0, to);
  for (std::thread& thread : threads) thread.join();
}

// A bitmap made larger or smaller keeps the bytes of its old rows as far
// as both go and is white elsewhere, however its rows' pieces are run;
// one large enough for huge pages is white in every byte.
TEST(Bitmap, ResizedItKeepsWhatBothSizesHoldAndIsWhiteElsewhere) {
  struct Case {
    int width, height;
  } cases[] = {{9, 5}, {5, 9}, {3, 2}, {40, 40}, {0, 4}, {7, 0}};
  for (const Case c : cases) {
    for (const bool spread : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (spread ? ", spread" : ""));
      const image::TBitmap old = Numbered(7, 6);
      image::TBitmap picture = old;
      picture.SetSize(c.width, c.height, spread ? image::TSpread(BackwardsOnThreads) : image::TSpread{});
      ASSERT_EQ(picture.Width(), c.width);
      ASSERT_EQ(picture.Height(), c.height);
      ASSERT_EQ(picture.Stride(), (3 * c.width + 3) / 4 * 4);
      for (int y = 0; y < c.height; ++y)
        for (int k = 0; k < picture.Stride(); ++k) {
          const bool kept = y < old.Height() && k < old.Stride();
          ASSERT_EQ(picture.ScanLine(y)[k], kept ? old.ScanLine(y)[k] : 255) << y << ", " << k;
        }
    }
  }
  image::TBitmap large;
  large.SetSize(2048, 1400, BackwardsOnThreads);
  ASSERT_GE(std::size_t(large.Stride()) * large.Height(), image::kHugeBlock);
  EXPECT_EQ(Bytes(large), std::vector<std::uint8_t>(std::size_t(large.Stride()) * 1400, 255));
  image::TBitmap wider;
  wider.SetWidth(2048);
  wider.SetHeight(1400);
  EXPECT_EQ(Bytes(wider), Bytes(large));
}

}  // namespace
