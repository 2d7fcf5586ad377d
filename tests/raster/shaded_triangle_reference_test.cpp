// SPDX-License-Identifier: GPL-3.0-or-later
// ShadeTriangle against a plain fill built from the public primitives as
// the algorithm describes it: scan each row of the hidden picture from both
// sides for the outline marks. The program finds the same pixels its own
// way; both must paint the same picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "raster/Canvas.h"

namespace raster_test {
namespace {

using Corners = std::array<TPixelPoint, 3>;
using Colours = std::array<Colour, 3>;

bool IsMarker(const image::TBitmap& hidden, int x, int y) {
  return ColourAt(hidden, {x, y}) == Colour{254, 254, 254};
}

void ReferenceFill(Canvas& canvas, const Corners& p, const Colours& c) {
  const image::TBitmap& hidden = canvas.Hidden();
  const int minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
  const int minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
  if (minX < 0 || maxX >= hidden.Width() || minY < 0 || maxY >= hidden.Height()) return;

  const std::array<std::array<int, 2>, 3> edges = {{{0, 1}, {1, 2}, {0, 2}}};
  for (const auto& [a, b] : edges) canvas.MarkLine(p[a], p[b], {254, 254, 254});
  for (const auto& [a, b] : edges) canvas.ShadeLine(p[a], p[b], c[a], c[b]);
  for (int y = minY; y <= maxY; ++y) {
    int left = minX;
    while (left <= maxX && !IsMarker(hidden, left, y)) ++left;
    if (left > maxX) continue;
    int right = maxX;
    while (!IsMarker(hidden, right, y)) --right;
    canvas.ShadeLine({left, y}, {right, y}, canvas.PixelColor({left, y}),
                     canvas.PixelColor({right, y}));
  }
  for (const auto& [a, b] : edges) canvas.MarkLine(p[a], p[b], kWhite);
}

bool SamePicture(const image::TBitmap& a, const image::TBitmap& b) {
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), 3 * static_cast<std::size_t>(a.Width())) != 0)
      return false;
  return true;
}

// Triangles of every kind over one picture, painted on top of each other
// as the painting loop does, so that each fill also runs over the colours
// of the ones before it.
TEST(ShadedTriangleReference, RandomTrianglesPaintTheSamePixelsAsTheRowScans) {
  constexpr int kWidth = 60, kHeight = 40;
  std::mt19937 random(20050403);
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const auto anywhere = [&] {
    return TPixelPoint{uniform(0, kWidth - 1), uniform(0, kHeight - 1)};
  };
  const auto near = [&](TPixelPoint p, int reach) {
    return TPixelPoint{p.x + uniform(-reach, reach), p.y + uniform(-reach, reach)};
  };
  const auto onPicture = [&](TPixelPoint p) {
    return TPixelPoint{std::clamp(p.x, 0, kWidth - 1), std::clamp(p.y, 0, kHeight - 1)};
  };
  // One column or row past each side: about a fifth of these are dropped.
  const auto aroundPicture = [&] { return TPixelPoint{uniform(-1, kWidth), uniform(-1, kHeight)}; };
  const auto farOff = [&] {
    return TPixelPoint{uniform(-20, kWidth + 20), uniform(-20, kHeight + 20)};
  };
  struct Kind {
    const char* name;
    std::function<Corners()> corners;
  };
  const Kind kinds[] = {
      {"one pixel, often on an edge",
       [&] {
         const TPixelPoint p = onPicture(farOff());
         return Corners{p, p, p};
       }},
      {"on one line",
       [&] {
         const TPixelPoint p = anywhere(), q = near(p, 15);
         return Corners{p, q, {2 * q.x - p.x, 2 * q.y - p.y}};
       }},
      {"small",
       [&] {
         const TPixelPoint p = anywhere();
         return Corners{p, near(p, 3), near(p, 3)};
       }},
      {"large",
       [&] {
         return Corners{anywhere(), anywhere(), anywhere()};
       }},
      {"pressed onto the edges",
       [&] {
         return Corners{onPicture(farOff()), onPicture(farOff()), onPicture(farOff())};
       }},
      {"reaching one past the edges",
       [&] {
         return Corners{aroundPicture(), aroundPicture(), aroundPicture()};
       }},
  };

  Canvas fast(kWidth, kHeight), reference(kWidth, kHeight);
  std::uniform_int_distribution<int> channel(0, 255);
  const auto colour = [&] { return Colour{channel(random), channel(random), channel(random)}; };
  for (int triangle = 0; triangle < 3000; ++triangle) {
    const Kind& kind = kinds[triangle % std::size(kinds)];
    const Corners p = kind.corners();
    const Colours c = {colour(), colour(), colour()};
    fast.ShadeTriangle(p[0], p[1], p[2], c[0], c[1], c[2]);
    ReferenceFill(reference, p, c);
    const std::string what = "triangle " + std::to_string(triangle) + ", " + kind.name + ": " +
                             testing::PrintToString(p[0]) + testing::PrintToString(p[1]) +
                             testing::PrintToString(p[2]);
    ASSERT_TRUE(SamePicture(fast.Visible(), reference.Visible())) << what;
    ASSERT_TRUE(fast.HiddenChanges().empty()) << what;
  }
}

}  // namespace
}  // namespace raster_test
