// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>

#include "numeric/Checked.h"
#include "raster/Canvas.h"

namespace raster_test {
namespace {

std::vector<Painted> RowByRow(std::vector<Painted> pixels) {
  std::sort(pixels.begin(), pixels.end(), [](const Painted& a, const Painted& b) {
    return a.at.y != b.at.y ? a.at.y < b.at.y : a.at.x < b.at.x;
  });
  return pixels;
}

std::vector<Painted> InColour(const std::vector<TPixelPoint>& pixels, Colour colour) {
  std::vector<Painted> painted;
  for (TPixelPoint p : pixels) painted.push_back({p, colour});
  return RowByRow(painted);
}

struct WalkCase {
  const char* kind;
  TPixelPoint from, to;
  std::vector<TPixelPoint> walk;  // in the order the walk sets them
};

const WalkCase kWalks[] = {
    {"flat", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
    {"flat, decision value 0", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
    {"flat, falling", {0, 2}, {4, 0}, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}}},
    {"steep", {0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
    {"steep, falling", {0, 4}, {2, 0}, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {2, 0}}},
    {"flat, ends exchanged", {4, 2}, {0, 0}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
    {"steep, ends exchanged", {2, 4}, {0, 0}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
    {"vertical, upwards", {3, 3}, {3, 0}, {{3, 3}, {3, 2}, {3, 1}, {3, 0}}},
    {"vertical, downwards", {1, 1}, {1, 4}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}},
    {"diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    {"diagonal, rising", {0, 5}, {5, 0}, {{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}}},
    {"horizontal", {5, 3}, {0, 3}, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}},
    {"one pixel", {2, 2}, {2, 2}, {{2, 2}}},
    {"whole picture", {0, 0}, {5, 5}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
};

// The colour of step k of a run that gains 10 red and loses 10 green a step,
// so that a pixel's colour tells the step that set it.
Colour Step(int k) { return {10 * k, 200 - 10 * k, 7}; }

TEST(LineWalk, EachKindOfLineSetsItsPixelsInWalkOrder) {
  for (const auto& c : kWalks) {
    const int n = static_cast<int>(c.walk.size()) - 1;
    std::vector<Painted> expected;
    for (int k = 0; k <= n; ++k) expected.push_back({c.walk[k], Step(k)});
    expected = RowByRow(expected);
    // The end that the walk starts from carries the colour of step 0.
    const bool fromStarts = c.walk.front() == c.from;
    const Colour fromColour = Step(fromStarts ? 0 : n), toColour = Step(fromStarts ? n : 0);

    Canvas forward(6, 6);
    forward.ShadeLine(c.from, c.to, fromColour, toColour);
    EXPECT_EQ(forward.VisibleChanges(), expected) << c.kind;
    EXPECT_TRUE(forward.HiddenChanges().empty()) << c.kind;

    Canvas backward(6, 6);
    backward.ShadeLine(c.to, c.from, toColour, fromColour);
    EXPECT_EQ(backward.VisibleChanges(), expected) << c.kind << ", reversed";

    const Colour mark{1, 2, 3};
    for (const bool reversed : {false, true}) {
      Canvas marked(6, 6);
      marked.MarkLine(reversed ? c.to : c.from, reversed ? c.from : c.to, mark);
      EXPECT_EQ(marked.HiddenChanges(), InColour(c.walk, mark))
          << c.kind << (reversed ? ", marked reversed" : ", marked");
      EXPECT_TRUE(marked.VisibleChanges().empty()) << c.kind;
    }
  }
}

TEST(LineWalk, LineWithAnEndOutsideThePictureDrawsNothing) {
  const std::pair<TPixelPoint, TPixelPoint> lines[] = {
      {{0, 0}, {6, 3}},  {{0, 0}, {3, 6}},  {{-1, 2}, {3, 3}}, {{2, -1}, {2, 4}},
      {{6, 0}, {0, 0}},  {{5, 6}, {5, 0}},  {{3, 3}, {-1, 3}}, {{0, 5}, {5, -1}},
      {{-1, -1}, {6, 6}}, {{6, 6}, {6, 6}},
  };
  for (const auto& [from, to] : lines) {
    Canvas canvas(6, 6);
    canvas.MarkLine(from, to, {254, 254, 254});
    canvas.ShadeLine(from, to, {1, 2, 3}, {4, 5, 6});
    EXPECT_TRUE(canvas.HiddenChanges().empty())
        << testing::PrintToString(from) << " to " << testing::PrintToString(to);
    EXPECT_TRUE(canvas.VisibleChanges().empty())
        << testing::PrintToString(from) << " to " << testing::PrintToString(to);
  }
}

// Increments are (c2 - c1) / n in Singles, accumulated in Singles; a channel
// is the running value rounded to the nearest byte, halves to even.
TEST(LineWalk, ColourRunsFromTheFirstColourToTheSecond) {
  struct Case {
    const char* what;
    TPixelPoint from, to;
    Colour c1, c2;
    std::vector<Painted> walk;
  };
  const Case cases[] = {
      {"0 to 1 in red and 1 to 2 in green: 0.5 and 1.5 go to even", {0, 0}, {2, 0}, {0, 1, 0},
       {1, 2, 0}, {{{0, 0}, {0, 1, 0}}, {{1, 0}, {0, 2, 0}}, {{2, 0}, {1, 2, 0}}}},
      {"10 to 40 over four pixels, each channel in its own byte", {0, 1}, {3, 1}, {10, 40, 0},
       {40, 10, 255},
       {{{0, 1}, {10, 40, 0}}, {{1, 1}, {20, 30, 85}}, {{2, 1}, {30, 20, 170}},
        {{3, 1}, {40, 10, 255}}}},
      {"ends passed right to left keep their colours", {3, 0}, {0, 0}, {10, 20, 30},
       {40, 50, 60},
       {{{0, 0}, {40, 50, 60}}, {{1, 0}, {30, 40, 50}}, {{2, 0}, {20, 30, 40}},
        {{3, 0}, {10, 20, 30}}}},
      {"vertical, walked from the first end", {3, 3}, {3, 0}, {1, 2, 3}, {4, 5, 6},
       {{{3, 0}, {4, 5, 6}}, {{3, 1}, {3, 4, 5}}, {{3, 2}, {2, 3, 4}}, {{3, 3}, {1, 2, 3}}}},
      {"one pixel takes the first colour", {2, 2}, {2, 2}, {9, 8, 7}, {1, 1, 1},
       {{{2, 2}, {9, 8, 7}}}},
      {"fifths of a unit in blue, up the rising diagonal", {0, 5}, {5, 0}, {0, 255, 100},
       {5, 0, 101},
       {{{5, 0}, {5, 0, 101}}, {{4, 1}, {4, 51, 101}}, {{3, 2}, {3, 102, 101}},
        {{2, 3}, {2, 153, 100}}, {{1, 4}, {1, 204, 100}}, {{0, 5}, {0, 255, 100}}}},
  };
  for (const auto& c : cases) {
    Canvas canvas(6, 6);
    canvas.ShadeLine(c.from, c.to, c.c1, c.c2);
    EXPECT_EQ(canvas.VisibleChanges(), RowByRow(c.walk)) << c.what;
  }
}

// A colour run's increment is (c2 - c1) / n formed in extended precision
// and rounded to Single; the painter divides in Singles. For every channel
// step and every length a picture of up to 32768 pixels a side can give a
// line, both must give the same bits.
TEST(LineWalk, SingleDivisionGivesTheRoundedExtendedIncrement) {
  int differences = 0;
  for (int step = -255; step <= 255; ++step)
    for (int n = 1; n <= 2 * 32768; ++n) {
      const float extended =
          numeric::StoreSingle(static_cast<numeric::Extended>(step) / static_cast<long double>(n));
      const float single = static_cast<float>(step) / static_cast<float>(n);
      if (std::bit_cast<std::uint32_t>(extended) != std::bit_cast<std::uint32_t>(single))
        ++differences;
    }
  EXPECT_EQ(differences, 0);
}

TEST(LineWalk, GetPixelColorReadsRedGreenBlueOfTheVisiblePicture) {
  Canvas canvas(6, 6);
  canvas.ShadeLine({4, 1}, {4, 1}, {3, 2, 1}, {3, 2, 1});
  canvas.MarkLine({4, 1}, {4, 1}, {9, 9, 9});
  EXPECT_EQ(canvas.PixelColor({4, 1}), (Colour{3, 2, 1}));
  EXPECT_EQ(canvas.Visible().ScanLine(1)[3 * 4], 1);  // blue is byte 0
  EXPECT_EQ(canvas.PixelColor({0, 5}), kBackground);
}

// The triangle fill relies on both lines covering the same pixels; random
// lines in all directions, with random colours that stay below the
// background's values so that every pixel set is seen.
TEST(LineWalk, MarkLineAndShadeLineSetTheSamePixels) {
  constexpr int kWidth = 40, kHeight = 30;
  std::mt19937 random(20050401);
  std::uniform_int_distribution<int> column(0, kWidth - 1), row(0, kHeight - 1), channel(0, 200);
  for (int line = 0; line < 400; ++line) {
    const TPixelPoint from{column(random), row(random)}, to{column(random), row(random)};
    const Colour c1{channel(random), channel(random), channel(random)};
    const Colour c2{channel(random), channel(random), channel(random)};
    const std::string what =
        testing::PrintToString(from) + " to " + testing::PrintToString(to);

    Canvas canvas(kWidth, kHeight);
    canvas.MarkLine(from, to, {254, 254, 254});
    canvas.ShadeLine(from, to, c1, c2);
    const std::vector<Painted> marked = canvas.HiddenChanges();
    const std::vector<Painted> shaded = canvas.VisibleChanges();
    ASSERT_EQ(marked.size(), shaded.size()) << what;
    for (std::size_t i = 0; i < marked.size(); ++i)
      ASSERT_EQ(marked[i].at, shaded[i].at) << what;

    // One pixel per step of the longer extent; each end in its own colour;
    // every channel between the end values.
    const int n = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    EXPECT_EQ(static_cast<int>(shaded.size()), n + 1) << what;
    EXPECT_EQ(ColourAt(canvas.Visible(), to), from == to ? c1 : c2) << what;
    EXPECT_EQ(ColourAt(canvas.Visible(), from), c1) << what;
    for (const Painted& p : shaded) {
      const Colour& c = p.colour;
      EXPECT_TRUE(std::min(c1.red, c2.red) <= c.red && c.red <= std::max(c1.red, c2.red) &&
                  std::min(c1.green, c2.green) <= c.green &&
                  c.green <= std::max(c1.green, c2.green) &&
                  std::min(c1.blue, c2.blue) <= c.blue && c.blue <= std::max(c1.blue, c2.blue))
          << what << " at " << p;
    }
  }
}

// Every pixel of a colour run against the running values worked out here
// one channel at a time: Single increments added in Singles, each sum
// rounded to the nearest byte, halves to even. Random lines of every kind
// with random colours over the whole byte range.
TEST(LineWalk, ColourRunMatchesSinglesAccumulatedChannelByChannel) {
  constexpr int kWidth = 60, kHeight = 40;
  std::mt19937 random(20050404);
  std::uniform_int_distribution<int> column(0, kWidth - 1), row(0, kHeight - 1), channel(0, 255);
  for (int line = 0; line < 400; ++line) {
    TPixelPoint from{column(random), row(random)}, to{column(random), row(random)};
    Colour c1{channel(random), channel(random), channel(random)};
    Colour c2{channel(random), channel(random), channel(random)};
    Canvas canvas(kWidth, kHeight);
    canvas.ShadeLine(from, to, c1, c2);
    canvas.MarkLine(from, to, {1, 2, 3});  // where the walk went, whatever the colours
    if (to.x < from.x) {
      std::swap(from, to);
      std::swap(c1, c2);
    }
    // The walk takes one step along its longer extent per pixel.
    const bool steep = std::abs(to.y - from.y) >= to.x - from.x;
    const int n = std::max(to.x - from.x, std::abs(to.y - from.y));
    const auto expected = [&](int k) {
      std::array<int, 3> bytes{};
      const std::array<int, 3> start{c1.red, c1.green, c1.blue}, end{c2.red, c2.green, c2.blue};
      for (int c = 0; c < 3; ++c) {
        const float increment =
            n == 0 ? 0.0f : static_cast<float>(static_cast<long double>(end[c] - start[c]) / n);
        float value = static_cast<float>(start[c]);
        for (int step = 0; step < k; ++step) value += increment;
        bytes[c] = static_cast<int>(std::nearbyint(value));
      }
      return Colour{bytes[0], bytes[1], bytes[2]};
    };
    const std::vector<Painted> walk = canvas.HiddenChanges();
    EXPECT_EQ(static_cast<int>(walk.size()), n + 1);
    for (const Painted& p : walk) {
      const int k = steep ? std::abs(p.at.y - from.y) : p.at.x - from.x;
      ASSERT_EQ(ColourAt(canvas.Visible(), p.at), expected(k))
          << testing::PrintToString(from) << " to " << testing::PrintToString(to) << ", step " << k;
    }
  }
}

}  // namespace
}  // namespace raster_test

namespace raster_test {
namespace {

// Every primitive clips against the bitmap it writes: a picture never given
// a size draws nothing, and a triangle that does not fit a small picture is
// dropped.
TEST(Clipping, PrimitivesStayInsideTheBitmapTheyWrite) {
  image::TBitmap empty;
  raster::ShadeLine(empty, {10, 10}, {20, 20}, {1, 2, 3}, {4, 5, 6});
  raster::MarkLine(empty, {10, 10}, {20, 20}, {1, 2, 3});
  raster::ShadeTriangle(empty, {0, 0}, {5, 0}, {0, 5}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9});
  EXPECT_EQ(empty.Width(), 0);

  image::TBitmap picture;
  picture.SetWidth(4);
  picture.SetHeight(4);
  raster::ShadeTriangle(picture, {0, 0}, {8, 0}, {0, 8}, {}, {}, {});
  raster::ShadeLine(picture, {0, 0}, {8, 8}, {}, {});
  const raster::TRgb white{255, 255, 255};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(raster::GetPixelColor(picture, {x, y}), white);
}

// Clearing sets every pixel, the first row's and the others', and nothing
// beyond a row's pixels: the bytes that pad a row to a multiple of four keep
// the 255 a new bitmap holds. Pictures of one row, of one column, of rows
// that need padding and of rows that do not.
TEST(Clipping, ClearingSetsEveryPixelAndNoPadding) {
  const raster::TRgb colour{10, 20, 30};
  for (const auto& [width, height] : {std::pair{1, 1}, {7, 1}, {1, 6}, {5, 3}, {4, 5}, {0, 3}}) {
    image::TBitmap picture;
    picture.SetPixelFormat(image::PixelFormat::Bits24);
    picture.SetWidth(width);
    picture.SetHeight(height);
    raster::ClearPicture(picture, colour);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        EXPECT_EQ(raster::GetPixelColor(picture, {x, y}), colour)
            << width << " x " << height << " at " << x << ", " << y;
      for (int b = 3 * width; b < picture.Stride(); ++b)
        EXPECT_EQ(picture.ScanLine(y)[b], 255) << width << " x " << height << " row " << y;
    }
  }
}

}  // namespace
}  // namespace raster_test
