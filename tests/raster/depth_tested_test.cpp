// SPDX-License-Identifier: GPL-3.0-or-later
// The line and triangle with exact hiding: alone they paint exactly what
// the plain primitives paint; together each pixel shows the nearest of the
// primitives covering it, a tie going to the later one, in the colours it
// has alone.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "raster/DepthTest.h"
#include "support/BlankPicture.h"

namespace {

using raster::TDepthBuffer;
using geometry::TDepthPlane;
using raster::TPixelPoint;
using raster::TRgb;

image::TBitmap Patterned(int width, int height) {
  image::TBitmap picture = testing_support::BlankPicture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      std::memset(picture.ScanLine(y) + 3 * x, (x * 7 + y * 13) % 251, 3);
  return picture;
}

bool Same(const image::TBitmap& a, const image::TBitmap& b) {
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), 3 * std::size_t(a.Width())) != 0) return false;
  return true;
}

struct Shape {
  std::array<TPixelPoint, 3> p;
  std::array<TRgb, 3> c;
  raster::TRows rows;
};

// Triangles the fill treats differently: flat, steep, one pixel, on one
// line, reaching past the picture, and cut to a band of rows.
std::vector<Shape> Shapes() {
  std::vector<Shape> shapes = {
      {{{{0, 0}, {4, 0}, {0, 4}}}, {{{0, 0, 0}, {40, 0, 0}, {0, 0, 80}}}, {}},
      {{{{0, 0}, {4, 0}, {10, 2}}}, {{{0, 0, 0}, {60, 0, 0}, {0, 0, 120}}}, {}},
      {{{{5, 5}, {5, 5}, {5, 5}}}, {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}, {}},
      {{{{2, 2}, {10, 6}, {18, 10}}}, {{{9, 200, 30}, {250, 0, 7}, {3, 3, 3}}}, {}},
      {{{{3, 1}, {30, 29}, {1, 20}}}, {{{255, 255, 255}, {0, 0, 0}, {128, 7, 77}}}, {3, 11}},
      {{{{0, 0}, {32, 5}, {5, 5}}}, {{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}}, {}},
  };
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(0, 31), channel(0, 255);
  for (int k = 0; k < 200; ++k) {
    Shape s;
    for (int c = 0; c < 3; ++c) {
      s.p[c] = {coordinate(random), coordinate(random)};
      s.c[c] = {static_cast<std::uint8_t>(channel(random)), static_cast<std::uint8_t>(channel(random)),
                static_cast<std::uint8_t>(channel(random))};
    }
    if (k % 3 == 0) s.rows = {coordinate(random), coordinate(random) + 1};
    shapes.push_back(s);
  }
  return shapes;
}

TEST(DepthTested, AloneTheTriangleAndTheLinePaintWhatThePlainOnesPaint) {
  const TDepthPlane tilted{0.001, -0.002, 0.5, 0.45, 0.55};
  for (const Shape& s : Shapes()) {
    SCOPED_TRACE(::testing::Message() << "(" << s.p[0].x << "," << s.p[0].y << ") (" << s.p[1].x
                                      << "," << s.p[1].y << ") (" << s.p[2].x << "," << s.p[2].y
                                      << ") rows " << s.rows.from << ".." << s.rows.to);
    image::TBitmap plain = Patterned(32, 32), hidden = Patterned(32, 32);
    TDepthBuffer depth;
    depth.Reset(32, 32);
    raster::ShadeTriangle(plain, s.p[0], s.p[1], s.p[2], s.c[0], s.c[1], s.c[2], s.rows);
    raster::ShadeTriangle(hidden, depth, tilted, s.p[0], s.p[1], s.p[2], s.c[0], s.c[1], s.c[2],
                           s.rows);
    EXPECT_TRUE(Same(plain, hidden)) << "triangle";
    raster::ShadeLine(plain, s.p[0], s.p[2], s.c[0], s.c[2], s.rows);
    raster::ShadeLine(hidden, depth, tilted, s.p[0], s.p[2], s.c[0], s.c[2], s.rows);
    EXPECT_TRUE(Same(plain, hidden)) << "line";
  }
}

// Triangles at depths 1 to 4, many of them equal: each pixel must show the
// nearest triangle covering it, the last painted of equals, in the colour
// it has when painted alone, even where its outline lies under a nearer one.
TEST(DepthTested, EachPixelShowsTheNearestCoveringTriangleAndTiesGoToTheLater) {
  const std::vector<Shape> shapes = Shapes();
  std::mt19937 random(5);
  std::uniform_int_distribution<int> depthOf(1, 4);
  std::vector<int> depths;
  image::TBitmap picture = Patterned(32, 32);
  const image::TBitmap background = Patterned(32, 32);
  TDepthBuffer depth;
  depth.Reset(32, 32);
  std::vector<int> nearest(32 * 32, 0);
  image::TBitmap expected = Patterned(32, 32);
  for (const Shape& s : shapes) {
    const int d = depthOf(random);
    raster::ShadeTriangle(picture, depth, {0, 0, 1.0 / d, 1.0 / d, 1.0 / d}, s.p[0], s.p[1], s.p[2], s.c[0],
                           s.c[1], s.c[2], s.rows);
    // Alone, on two backgrounds: the pixels it covers come out the same.
    image::TBitmap alone[2] = {Patterned(32, 32), Patterned(32, 32)};
    raster::ClearPicture(alone[0], {0, 0, 0});
    raster::ClearPicture(alone[1], {255, 255, 255});
    for (image::TBitmap& a : alone)
      raster::ShadeTriangle(a, s.p[0], s.p[1], s.p[2], s.c[0], s.c[1], s.c[2], s.rows);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const TRgb colour = raster::GetPixelColor(alone[0], {x, y});
        const bool covered = colour == raster::GetPixelColor(alone[1], {x, y});
        int& shown = nearest[y * 32 + x];
        if (!covered || (shown != 0 && d > shown)) continue;
        shown = d;
        std::uint8_t* pixel = expected.ScanLine(y) + 3 * x;
        pixel[0] = colour.blue, pixel[1] = colour.green, pixel[2] = colour.red;
      }
  }
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      EXPECT_EQ(raster::GetPixelColor(picture, {x, y}), raster::GetPixelColor(expected, {x, y}))
          << "pixel (" << x << ", " << y << ") at depth " << nearest[y * 32 + x];
  EXPECT_FALSE(Same(picture, background));
}

// A depth beyond reach (negative or not a number, where an edge-on plane's
// figures run away) counts as infinitely far: it still paints an empty
// pixel but never one that shows something.
TEST(DepthTested, ADepthBeyondReachIsInfinitelyFar) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    float shown;
    double near;
    bool wins;
    float kept;
  } cases[] = {
      {0.0f, 0.5, true, 0.5f},           {0.5f, 0.25, false, 0.5f},
      {0.5f, 0.5, true, 0.5f},           {0.5f, 0.5 * (1 - 1e-7), true, 0.5f * (1 - 1e-7f)},
      {0.5f, 0.5 * (1 - 1e-5), false, 0.5f}, {0.0f, -3.0, true, 0.0f},
      {0.5f, -3.0, false, 0.5f},         {0.0f, nan, true, 0.0f},
      {0.5f, nan, false, 0.5f},          {0.0f, 1e300, true, std::numeric_limits<float>::max()},
  };
  for (const auto& c : cases) {
    float shown = c.shown;
    EXPECT_EQ(raster::NearerOrTied(shown, c.near), c.wins) << c.shown << " vs " << c.near;
    EXPECT_EQ(shown, c.kept) << c.shown << " vs " << c.near;
  }
}

}  // namespace
