// SPDX-License-Identifier: GPL-3.0-or-later
// Clipping at the picture's edge, against two plain references on small
// pictures, every pixel. First: the same primitive drawn whole, by the
// plain primitives, on a picture large enough to hold it, then cut to the
// small picture's place; the clipped primitive must give exactly those
// pixels, with and without exact hiding and in bands of rows. Second, for
// primitives reaching far beyond the picture too: the triangle's polygon
// clipped to the picture and filled with its colours by their barycentric
// weights; pixels well inside or well outside the triangle must agree, the
// colours within the rounding the fill's stepwise runs allow.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "raster/Clipped.h"
#include "raster/DepthTest.h"
#include "support/BlankPicture.h"

namespace {

using raster::TPixelPoint;
using raster::TRgb;

constexpr int kWidth = 37, kHeight = 29;
// The larger picture reaches this far beyond each edge of the small one,
// the farthest a corner of the first reference's triangles lies.
constexpr int kMargin = kWidth;

image::TBitmap Filled(int width, int height, std::uint8_t value) {
  image::TBitmap picture = testing_support::BlankPicture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 3 * width; ++x) picture.ScanLine(y)[x] = value;
  return picture;
}

// The part of `large` that lies where the small picture does.
bool SameAsCut(const image::TBitmap& small, const image::TBitmap& large, int& differ) {
  differ = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < 3 * kWidth; ++x)
      differ += small.ScanLine(y)[x] != large.ScanLine(y + kMargin)[x + 3 * kMargin];
  return differ == 0;
}

// A fixed sequence of numbers, so that every run tests the same cases.
struct Sequence {
  std::uint64_t state = 0x2545F4914F6CDD1DULL;
  int Next(int low, int high) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return low + static_cast<int>((state >> 33) % std::uint64_t(high - low + 1));
  }
  TRgb Colour() {
    return {std::uint8_t(Next(0, 255)), std::uint8_t(Next(0, 255)), std::uint8_t(Next(0, 255))};
  }
  TPixelPoint Corner() {
    return {Next(-kMargin, kWidth + kMargin - 1), Next(-kMargin, kHeight + kMargin - 1)};
  }
};

TPixelPoint Moved(TPixelPoint p) { return {p.x + kMargin, p.y + kMargin}; }

TEST(Clipped, TrianglesAndLinesAcrossTheEdgeGiveThePixelsOfTheWholeOnALargerPicture) {
  Sequence numbers;
  for (int n = 0; n < 400; ++n) {
    SCOPED_TRACE(n);
    const TPixelPoint a = numbers.Corner(), b = numbers.Corner(), c = numbers.Corner();
    const TRgb ca = numbers.Colour(), cb = numbers.Colour(), cc = numbers.Colour();
    image::TBitmap small = Filled(kWidth, kHeight, 9);
    image::TBitmap large = Filled(kWidth + 2 * kMargin, kHeight + 2 * kMargin, 9);
    raster::ShadeTriangleClipped(small, a, b, c, ca, cb, cc);
    raster::ShadeTriangle(large, Moved(a), Moved(b), Moved(c), ca, cb, cc);
    raster::ShadeLineClipped(small, a, c, cc, cb);
    raster::ShadeLine(large, Moved(a), Moved(c), cc, cb);
    int differ = 0;
    EXPECT_TRUE(SameAsCut(small, large, differ)) << differ << " bytes differ";
    // Painted in two bands of rows, as two threads paint it, the same.
    image::TBitmap banded = Filled(kWidth, kHeight, 9);
    for (const raster::TRows rows : {raster::TRows{0, 11}, raster::TRows{11, kHeight}}) {
      raster::ShadeTriangleClipped(banded, a, b, c, ca, cb, cc, rows);
      raster::ShadeLineClipped(banded, a, c, cc, cb, rows);
    }
    EXPECT_TRUE(SameAsCut(banded, large, differ)) << differ << " bytes differ in bands";
  }
}

TEST(Clipped, ATriangleInsideIsPaintedAsThePlainFillPaintsIt) {
  Sequence numbers;
  for (int n = 0; n < 200; ++n) {
    const TPixelPoint a{numbers.Next(0, kWidth - 1), numbers.Next(0, kHeight - 1)};
    const TPixelPoint b{numbers.Next(0, kWidth - 1), numbers.Next(0, kHeight - 1)};
    const TPixelPoint c{numbers.Next(0, kWidth - 1), numbers.Next(0, kHeight - 1)};
    const TRgb ca = numbers.Colour(), cb = numbers.Colour(), cc = numbers.Colour();
    image::TBitmap clipped = Filled(kWidth, kHeight, 9), plain = Filled(kWidth, kHeight, 9);
    raster::ShadeTriangleClipped(clipped, a, b, c, ca, cb, cc);
    raster::ShadeTriangle(plain, a, b, c, ca, cb, cc);
    for (int y = 0; y < kHeight; ++y)
      ASSERT_EQ(0, std::memcmp(clipped.ScanLine(y), plain.ScanLine(y), 3 * kWidth)) << n;
  }
}

// A plane of reciprocal depths over the small picture, and the same plane
// over the larger one.
geometry::TDepthPlane Plane(double a, double b, double c, int shift) {
  return {a, b, c - a * shift - b * shift, 0, 1e9};
}

TEST(Clipped, WithExactHidingTheNearerOfTwoCrossingTrianglesShowsAsOnTheLargerPicture) {
  Sequence numbers;
  for (int n = 0; n < 200; ++n) {
    SCOPED_TRACE(n);
    image::TBitmap small = Filled(kWidth, kHeight, 9);
    image::TBitmap large = Filled(kWidth + 2 * kMargin, kHeight + 2 * kMargin, 9);
    raster::TDepthBuffer smallDepth, largeDepth;
    smallDepth.Reset(kWidth, kHeight);
    largeDepth.Reset(kWidth + 2 * kMargin, kHeight + 2 * kMargin);
    for (int t = 0; t < 2; ++t) {
      const TPixelPoint a = numbers.Corner(), b = numbers.Corner(), c = numbers.Corner();
      const TRgb ca = numbers.Colour(), cb = numbers.Colour(), cc = numbers.Colour();
      // Planes tilted differently, so that each is nearer over part of
      // the picture.
      const double slopeX = numbers.Next(-10, 10) * 1e-3, slopeY = numbers.Next(-10, 10) * 1e-3;
      const double base = 1 + numbers.Next(0, 10) * 1e-2;
      raster::ShadeTriangleClipped(small, smallDepth, Plane(slopeX, slopeY, base, 0), a, b, c,
                                    ca, cb, cc);
      raster::ShadeTriangle(large, largeDepth, Plane(slopeX, slopeY, base, kMargin), Moved(a),
                             Moved(b), Moved(c), ca, cb, cc);
      raster::ShadeLineClipped(small, smallDepth, Plane(slopeX, slopeY, base, 0), a, b, cc, ca);
      raster::ShadeLine(large, largeDepth, Plane(slopeX, slopeY, base, kMargin), Moved(a),
                         Moved(b), cc, ca);
    }
    int differ = 0;
    EXPECT_TRUE(SameAsCut(small, large, differ)) << differ << " bytes differ";
  }
}

// The second reference: barycentric weights of pixel centre (x, y) in the
// triangle, and how far the pixel lies from the triangle's edges.
struct Weights {
  double w[3];
  double distance;  // to the nearest edge's line, in pixels
  bool inside;
};

Weights WeightsAt(const std::array<TPixelPoint, 3>& p, double x, double y) {
  Weights weights{};
  const auto cross = [](double ax, double ay, double bx, double by) { return ax * by - ay * bx; };
  const double area = cross(p[1].x - p[0].x, p[1].y - p[0].y, p[2].x - p[0].x, p[2].y - p[0].y);
  weights.distance = 1e300;
  bool sameSign = true;
  for (int k = 0; k < 3; ++k) {
    const TPixelPoint u = p[(k + 1) % 3], v = p[(k + 2) % 3];
    const double side = cross(v.x - u.x, v.y - u.y, x - u.x, y - u.y);
    weights.w[k] = side / area;
    sameSign &= weights.w[k] >= 0;
    weights.distance =
        std::min(weights.distance, std::abs(side) / std::hypot(double(v.x - u.x), v.y - u.y));
  }
  weights.inside = sameSign;
  return weights;
}

TEST(Clipped, TrianglesFarBeyondThePictureFillTheirClippedPolygonWithTheirColours) {
  // Corners up to a million pixels out, as a corner near the plane of the
  // eye projects; and nearer ones, for the walk within reach.
  const std::array<TPixelPoint, 3> cases[] = {
      {{{-1000000, 5}, {50, -300000}, {20, 40}}},
      {{{-90, -70}, {120, 10}, {10, 100}}},
      {{{18, -2000000}, {2000000, 28}, {-2000000, 2000000}}},
      {{{-5, 14}, {500, 0}, {500, 28}}},
      {{{kWidth / 2, -40}, {-60, kHeight + 30}, {kWidth + 60, kHeight + 30}}},
  };
  const TRgb colours[3] = {{250, 20, 20}, {20, 240, 30}, {30, 40, 230}};
  for (const auto& p : cases) {
    SCOPED_TRACE(p[0].x);
    image::TBitmap picture = Filled(kWidth, kHeight, 9);
    raster::ShadeTriangleClipped(picture, p[0], p[1], p[2], colours[0], colours[1], colours[2]);
    // The colours' largest change from one pixel to the next.
    double gradient = 0;
    for (int channel = 0; channel < 3; ++channel) {
      const auto value = [&](double x, double y) {
        const Weights w = WeightsAt(p, x, y);
        const std::uint8_t TRgb::*channels[] = {&TRgb::red, &TRgb::green, &TRgb::blue};
        double sum = 0;
        for (int k = 0; k < 3; ++k) sum += w.w[k] * (colours[k].*channels[channel]);
        return sum;
      };
      gradient = std::max(gradient,
                          std::hypot(value(1, 0) - value(0, 0), value(0, 1) - value(0, 0)));
    }
    int checked = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Weights w = WeightsAt(p, x, y);
        const std::uint8_t* pixel = picture.ScanLine(y) + 3 * x;
        const bool painted = !(pixel[0] == 9 && pixel[1] == 9 && pixel[2] == 9);
        if (w.distance <= 1.5) continue;  // the edges' own rounding
        ++checked;
        ASSERT_EQ(painted, w.inside) << "(" << x << ", " << y << ")";
        if (!painted) continue;
        const double expected[3] = {
            w.w[0] * colours[0].blue + w.w[1] * colours[1].blue + w.w[2] * colours[2].blue,
            w.w[0] * colours[0].green + w.w[1] * colours[1].green + w.w[2] * colours[2].green,
            w.w[0] * colours[0].red + w.w[1] * colours[1].red + w.w[2] * colours[2].red};
        for (int channel = 0; channel < 3; ++channel)
          EXPECT_NEAR(pixel[channel], expected[channel], 2 + gradient)
              << "(" << x << ", " << y << ") channel " << channel;
      }
    EXPECT_GT(checked, kWidth * kHeight / 2);
  }
}

}  // namespace
