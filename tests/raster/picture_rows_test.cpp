// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "raster/PictureRows.h"
#include "raster/Raster.h"

namespace {

std::vector<std::uint8_t> Bytes(const image::TBitmap& picture) {
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < picture.Height(); ++y)
    bytes.insert(bytes.end(), picture.ScanLine(y), picture.ScanLine(y) + picture.Stride());
  return bytes;
}

// Made and cleared on any number of threads, a picture holds the bytes
// one thread gives it: large ones are shared out, small ones are not.
TEST(PictureRows, MadeAndClearedOnManyThreadsAPictureHoldsTheSameBytes) {
  struct Case {
    int width, height;
  } cases[] = {{1, 1}, {5, 3}, {501, 499}, {3001, 1001}};
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    image::TBitmap alone;
    alone.SetWidth(c.width);
    alone.SetHeight(c.height);
    raster::ClearPicture(alone, {1, 2, 3});
    for (const int threads : {1, 3, 8}) {
      threads::TWorkers workers(threads);
      image::TBitmap shared;
      shared.SetSize(c.width, c.height, raster::RowSpread(workers, 3 * std::size_t(c.width)));
      image::TBitmap white;
      white.SetSize(c.width, c.height, {});
      EXPECT_EQ(Bytes(shared), Bytes(white)) << threads << " threads";
      raster::ClearPicture(shared, {1, 2, 3}, raster::RowSpread(workers, shared.Stride()));
      EXPECT_EQ(Bytes(shared), Bytes(alone)) << threads << " threads";
    }
  }
}

}  // namespace
