// SPDX-License-Identifier: GPL-3.0-or-later
// The painting's bands must cover every row of the picture exactly once,
// top to bottom, whatever the triangles and however many bands; and they
// should follow the work: a band over rows no triangle reaches is cheap.

#include <gtest/gtest.h>

#include <vector>

#include "fastpaths/PaintingBands.h"

namespace {

struct Triangle {
  int minY, maxY, width;
};

struct BandCase {
  const char* what;
  int height, parts;
  std::vector<Triangle> triangles;
};

// The rows of the triangles that lie in the band.
long TriangleRows(const std::vector<Triangle>& triangles, raster::TRows band) {
  long rows = 0;
  for (const Triangle& t : triangles)
    for (int y = t.minY; y <= t.maxY; ++y) rows += band.Contain(y);
  return rows;
}

TEST(PaintingBands, EveryRowInExactlyOneBandInOrder) {
  std::vector<Triangle> lower;  // many small triangles in the lower fifth
  for (int k = 0; k < 400; ++k) lower.push_back({400 + k % 95, 402 + k % 95, 6});
  const BandCase cases[] = {
      {"no triangles", 500, 2, {}},
      {"one band", 500, 1, lower},
      {"lower fifth", 500, 2, lower},
      {"lower fifth, many bands", 500, 7, lower},
      {"more bands than rows", 3, 8, {{0, 2, 1}}},
      {"one row holds all", 100, 4, {{50, 50, 3}, {50, 50, 90}}},
      {"triangles outside the picture are left out", 50, 2,
       {{-3, 10, 4}, {45, 60, 4}, {10, 5, 4}, {20, 21, -1}}},
  };
  for (const BandCase& c : cases) {
    fastpaths::TRowWork work(c.height), half(c.height);
    // Counted in two parts and merged, as the painting's threads count.
    for (std::size_t k = 0; k < c.triangles.size(); ++k)
      (k % 2 ? half : work).AddTriangle(c.triangles[k].minY, c.triangles[k].maxY,
                                        c.triangles[k].width);
    work.Merge(half);
    const std::vector<raster::TRows> bands = work.Bands(c.parts);
    ASSERT_EQ(bands.size(), std::size_t(c.parts)) << c.what;
    int next = 0;
    for (const raster::TRows& band : bands) {
      EXPECT_EQ(band.from, next) << c.what;
      EXPECT_LE(band.from, band.to) << c.what;
      next = band.to;
    }
    EXPECT_EQ(next, c.height) << c.what;
  }
}

TEST(PaintingBands, BandsFollowTheWork) {
  // All triangles in rows 400 to 499 of 500: two bands of equal height
  // would leave one of them nothing; the cut falls among the triangles,
  // leaving each band a fair part of their rows.
  std::vector<Triangle> lower;
  for (int k = 0; k < 1000; ++k) lower.push_back({400 + k % 97, 402 + k % 97, 6});
  fastpaths::TRowWork work(500);
  for (const Triangle& t : lower) work.AddTriangle(t.minY, t.maxY, t.width);
  const std::vector<raster::TRows> bands = work.Bands(2);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_GT(bands[0].to, 400);
  EXPECT_LT(bands[0].to, 499);
  const long first = TriangleRows(lower, bands[0]), second = TriangleRows(lower, bands[1]);
  EXPECT_GT(first, (first + second) / 3);
  EXPECT_GT(second, (first + second) / 3);
}

}  // namespace
