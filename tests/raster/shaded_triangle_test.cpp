// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "numeric/FloatFault.h"
#include "raster/Canvas.h"

namespace raster_test {
namespace {

TEST(ShadedTriangle, WorkedExampleRunsEachRowBetweenItsOutlineColours) {
  Canvas canvas(10, 10);
  canvas.ShadeTriangle({0, 0}, {4, 0}, {0, 4}, {0, 0, 0}, {40, 0, 0}, {0, 0, 80});
  const std::vector<Painted> expected = {
      {{0, 0}, {0, 0, 0}},   {{1, 0}, {10, 0, 0}},  {{2, 0}, {20, 0, 0}}, {{3, 0}, {30, 0, 0}},
      {{4, 0}, {40, 0, 0}},  {{0, 1}, {0, 0, 20}},  {{1, 1}, {10, 0, 20}}, {{2, 1}, {20, 0, 20}},
      {{3, 1}, {30, 0, 20}}, {{0, 2}, {0, 0, 40}},  {{1, 2}, {10, 0, 40}}, {{2, 2}, {20, 0, 40}},
      {{0, 3}, {0, 0, 60}},  {{1, 3}, {10, 0, 60}}, {{0, 4}, {0, 0, 80}},
  };
  EXPECT_EQ(canvas.VisibleChanges(), expected);
}

// The edge from (4, 0) to (10, 2) also sets (5, 0), so row 0 is one span
// from column 0 to 5 and the corner (4, 0) loses its own colour.
TEST(ShadedTriangle, CornerInsideALongerRowTakesTheRowsColour) {
  Canvas canvas(12, 6);
  canvas.ShadeTriangle({0, 0}, {4, 0}, {10, 2}, {0, 0, 0}, {60, 0, 0}, {0, 0, 120});
  const Colour row0[] = {{0, 0, 0},    {10, 0, 4},   {20, 0, 8},
                         {30, 0, 12},  {40, 0, 16},  {50, 0, 20}};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(ColourAt(canvas.Visible(), {x, 0}), row0[x]) << x;
  EXPECT_EQ(ColourAt(canvas.Visible(), {6, 0}), kBackground);
  EXPECT_EQ(ColourAt(canvas.Visible(), {10, 2}), (Colour{0, 0, 120}));
}

TEST(ShadedTriangle, TriangleWithACornerOutsideIsDroppedWhole) {
  struct Case {
    const char* what;
    TPixelPoint p1, p2, p3;
  };
  const Case cases[] = {
      {"corner at x = W", {0, 0}, {4, 0}, {10, 4}},
      {"corner at y = H", {0, 0}, {4, 0}, {2, 10}},
      {"corner at x = -1", {-1, 0}, {4, 0}, {2, 4}},
      {"corner at y = -1", {0, 0}, {4, -1}, {2, 4}},
  };
  for (const auto& c : cases) {
    Canvas canvas(10, 10);
    canvas.ShadeTriangle(c.p1, c.p2, c.p3, {1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    EXPECT_TRUE(canvas.VisibleChanges().empty()) << c.what;
  }
}

// Corners on the last column and row are inside, and every row is filled
// out to its outermost outline pixels.
TEST(ShadedTriangle, TriangleAlongTheLastColumnIsFilledWhole) {
  Canvas canvas(10, 10);
  const Colour c{30, 60, 90};
  canvas.ShadeTriangle({0, 0}, {9, 0}, {9, 9}, c, c, c);
  std::vector<Painted> expected;
  for (int y = 0; y < 10; ++y)
    for (int x = y; x < 10; ++x) expected.push_back({{x, y}, c});
  EXPECT_EQ(canvas.VisibleChanges(), expected);
}

TEST(ShadedTriangle, DegenerateTrianglesArePaintedLikeAnyOther) {
  Canvas point(10, 10);
  point.ShadeTriangle({3, 3}, {3, 3}, {3, 3}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9});
  EXPECT_EQ(point.VisibleChanges(), (std::vector<Painted>{{{3, 3}, {1, 2, 3}}}));

  // On one line the third edge, drawn last, decides every pixel.
  Canvas line(10, 10);
  line.ShadeTriangle({1, 1}, {3, 3}, {5, 5}, {0, 0, 0}, {200, 200, 200}, {40, 80, 120});
  std::vector<Painted> expected;
  for (int k = 0; k <= 4; ++k) expected.push_back({{1 + k, 1 + k}, {10 * k, 20 * k, 30 * k}});
  EXPECT_EQ(line.VisibleChanges(), expected);
}

// The two halves of a facet share their diagonal; the later one owns it.
TEST(ShadedTriangle, LaterTriangleDecidesTheSharedEdge) {
  const Colour red{200, 0, 0}, blue{0, 0, 200};
  const TPixelPoint diagonal[] = {{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}};
  for (const bool blueLast : {true, false}) {
    Canvas canvas(10, 10);
    const auto paintRed = [&] { canvas.ShadeTriangle({0, 0}, {4, 0}, {0, 4}, red, red, red); };
    const auto paintBlue = [&] { canvas.ShadeTriangle({4, 0}, {4, 4}, {0, 4}, blue, blue, blue); };
    if (blueLast) {
      paintRed();
      paintBlue();
    } else {
      paintBlue();
      paintRed();
    }
    for (TPixelPoint p : diagonal)
      EXPECT_EQ(ColourAt(canvas.Visible(), p), blueLast ? blue : red)
          << testing::PrintToString(p);
    EXPECT_EQ(ColourAt(canvas.Visible(), {0, 0}), red);
    EXPECT_EQ(ColourAt(canvas.Visible(), {4, 4}), blue);
  }
}

// Whether each row's colours move steadily from one end to the other: no
// channel rises and then falls, or falls and then rises.
bool EveryRowRunsEvenly(const std::vector<Painted>& painted) {
  const auto channels = [](const Colour& c) { return std::array<int, 3>{c.red, c.green, c.blue}; };
  std::array<int, 3> direction{};  // sign of the change so far in the row
  for (std::size_t i = 1; i < painted.size(); ++i) {
    if (painted[i].at.y != painted[i - 1].at.y) {
      direction = {};
      continue;
    }
    const auto now = channels(painted[i].colour), before = channels(painted[i - 1].colour);
    for (int c = 0; c < 3; ++c) {
      const int step = (now[c] > before[c]) - (now[c] < before[c]);
      if (step != 0 && direction[c] == -step) return false;
      if (step != 0) direction[c] = step;
    }
  }
  return true;
}

// Random triangles: a triangle of one colour paints nothing but that
// colour, its corners included, in rows without gaps; and every row runs
// evenly between its end colours.
TEST(ShadedTriangle, OneColourFillsRowsWithoutGaps) {
  constexpr int kSize = 40;
  std::mt19937 random(20050402);
  std::uniform_int_distribution<int> coordinate(0, kSize - 1), channel(0, 200);
  const auto corner = [&] { return TPixelPoint{coordinate(random), coordinate(random)}; };
  const auto colour = [&] { return Colour{channel(random), channel(random), channel(random)}; };

  for (int triangle = 0; triangle < 500; ++triangle) {
    const TPixelPoint p1 = corner(), p2 = corner(), p3 = corner();
    const Colour c = colour();
    Canvas single(kSize, kSize);
    single.ShadeTriangle(p1, p2, p3, c, c, c);
    const std::vector<Painted> painted = single.VisibleChanges();
    EXPECT_TRUE(std::all_of(painted.begin(), painted.end(),
                            [&](const Painted& p) { return p.colour == c; }))
        << "triangle " << triangle;
    for (TPixelPoint p : {p1, p2, p3}) EXPECT_EQ(ColourAt(single.Visible(), p), c);
    // Each row is one unbroken run.
    for (std::size_t i = 1; i < painted.size(); ++i) {
      if (painted[i].at.y == painted[i - 1].at.y) {
        EXPECT_EQ(painted[i].at.x, painted[i - 1].at.x + 1) << "triangle " << triangle;
      }
    }

    Canvas shaded(kSize, kSize);
    shaded.ShadeTriangle(p1, p2, p3, colour(), colour(), colour());
    EXPECT_TRUE(EveryRowRunsEvenly(shaded.VisibleChanges())) << "triangle " << triangle;
  }
}

class DrawTriangle : public ::testing::Test {
 protected:
  // The panel's defaults: window -7 ... 7, Alfa 85, Beta 25, Dist 15.
  DrawTriangle() {
    geometry::SetWindow(view, -7, 7, -7, 7, 500, 500);
    geometry::SetView(view, 85, 25, 15);
  }
  void Draw(Canvas& canvas, TPoint3D p1, TPoint3D p2, TPoint3D p3) const {
    canvas.DrawTriangle(view, p1, p2, p3, c1, c2, c3);
  }
  static constexpr Colour c1{200, 10, 10}, c2{10, 200, 10}, c3{10, 10, 200};
  geometry::TView view;
};

// (0, 0, 2), (6, 0, 0) and the origin fall on pixels (250, 181), (30, 258)
// and (250, 250) in the default view.
TEST_F(DrawTriangle, ProjectsTheCornersAndFillsBetweenTheirPixels) {
  Canvas drawn(500, 500), shaded(500, 500);
  Draw(drawn, {0, 0, 2}, {6, 0, 0}, {0, 0, 0});
  shaded.ShadeTriangle({250, 181}, {30, 258}, {250, 250}, c1, c2, c3);
  EXPECT_FALSE(shaded.VisibleChanges().empty());
  EXPECT_EQ(drawn.VisibleChanges(), shaded.VisibleChanges());
}

TEST_F(DrawTriangle, CornerOffThePictureOrAtTheEyeDrawsNothing) {
  Canvas canvas(500, 500);
  Draw(canvas, {0, 0, 2}, {30, 0, 0}, {0, 0, 0});  // (30, 0, 0) lies left of the window
  EXPECT_TRUE(canvas.VisibleChanges().empty());

  std::optional<numeric::FloatFault> fault;
  try {
    Draw(canvas, {0, 0, 2}, {6, 0, 0}, view.Eye);
  } catch (const numeric::FloatFaultError& error) {
    fault = error.fault;
  }
  EXPECT_EQ(fault, numeric::FloatFault::DivisionByZero);
  EXPECT_TRUE(canvas.VisibleChanges().empty());
}

}  // namespace
}  // namespace raster_test
