// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's text: set where its anchor says, growing with the picture,
// and, around the saddle z = r s in a window with room for it, never on
// the surface's picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "render/FrameText.h"
#include "render/ViewFit.h"
#include "render/Renderer.h"
#include "render/RunFrame.h"
#include "support/BlankPicture.h"
#include "support/SameTextsRun.h"

namespace {

using render::TFrameLabel;
namespace field = scene::field;

// The box round every pixel darker than the white background.
struct TInk {
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
};
TInk InkOf(const image::TBitmap& picture) {
  TInk ink;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (picture.ScanLine(y)[3 * x] < 128) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

TInk Drawn(const TFrameLabel& label) {
  image::TBitmap picture = testing_support::BlankPicture(200, 100);
  EXPECT_TRUE(render::DrawLabels({label}, {0, 0, 0}, picture)) << render::FrameFontProblem();
  return InkOf(picture);
}

TEST(FrameText, ALabelStandsWhereItsAnchorSaysAndGrowsWithItsSize) {
  using A = TFrameLabel::Across;
  using U = TFrameLabel::Upright;
  const TInk topLeft = Drawn({"10", 20, 20, A::Left, U::Top, 13});
  EXPECT_NEAR(topLeft.left, 20, 2);
  EXPECT_NEAR(topLeft.top, 20, 1);
  const TInk bottomRight = Drawn({"10", 150, 80, A::Right, U::Bottom, 13});
  EXPECT_NEAR(bottomRight.right, 149, 2);
  EXPECT_NEAR(bottomRight.bottom, 79, 1);
  const TInk middle = Drawn({"10", 100, 50, A::Centre, U::Middle, 13});
  EXPECT_NEAR((middle.left + middle.right) / 2.0, 100, 1.5);
  EXPECT_NEAR((middle.top + middle.bottom) / 2.0, 50, 1.5);
  // The digits of DejaVu Sans are 0.73 of its size high.
  EXPECT_NEAR(topLeft.bottom - topLeft.top + 1, 0.73 * 13, 1.5);
  const TInk twice = Drawn({"10", 20, 20, A::Left, U::Top, 26});
  EXPECT_NEAR(twice.bottom - twice.top + 1, 2.0 * (topLeft.bottom - topLeft.top + 1), 2);
  EXPECT_NEAR(twice.right - twice.left + 1, 2.0 * (topLeft.right - topLeft.left + 1), 3);
}

TEST(FrameText, TheTextIsThirteenPixelsAt500AndGrowsWithTheSize) {
  EXPECT_DOUBLE_EQ(render::FrameTextSize(500, 500), 13);
  EXPECT_DOUBLE_EQ(render::FrameTextSize(1000, 2000), 26);
  EXPECT_DOUBLE_EQ(render::FrameLineWidth(500, 500), 1);
  EXPECT_DOUBLE_EQ(render::FrameLineWidth(1000, 1000), 2);
}

// The saddle x = r, y = s, z = r s over -1 to 1 (matplotlib's and
// gnuplot's demos draw it so), seen from 35 degrees, in a window with
// room around it.
scene::TPanelTexts Saddle() {
  scene::TPanelTexts texts = scene::DefaultTexts();
  const std::pair<field::Field, const char*> typed[] = {
      {field::EditRovX, "r"}, {field::EditRovY, "s"},   {field::EditRovZ, "r*s"},
      {field::EditR1, "-1"},  {field::EditR2, "1"},     {field::EditSegmR, "30"},
      {field::EditS1, "-1"},  {field::EditS2, "1"},     {field::EditSegmS, "30"},
      {field::EditAlfa, "35"}, {field::EditX1, "-2.3"}, {field::EditX2, "2.9"},
      {field::EditY1, "-2.3"}, {field::EditY2, "2.9"}};
  for (const auto& [f, text] : typed) texts[f] = text;
  return texts;
}

TEST(FrameText, NoLabelLiesOnTheSurfacesPicture) {
  using O = scene::TDrawOptions;
  for (const O& options : {O{.colouring = O::Colouring::Height, .axes = O::Axes::Box},
                           O{.exactHiding = true, .axes = O::Axes::Box}}) {
    // The surface alone: the palettes paint the same pixels as the map,
    // and draw no bar.
    const testing_support::SameTextsRun plain(Saddle());
    ASSERT_EQ(plain.outcome.end, render::TRunOutcome::End::Painted) << plain.outcome.Text();
    render::TRenderer renderer(1);
    render::TViewState state;
    image::TBitmap picture;
    testing_support::RunTexts(renderer, Saddle(), state, render::TPictureShape(500, 500, 1), picture, options);
    const render::TFrameDrawing frame =
        render::RunFrame(state, renderer.Facets(), plain.outcome.I, plain.outcome.J, options, 500,
                        500);
    // Ticks' numbers on three edges, the names, and the bar's numbers.
    ASSERT_GE(frame.labels.size(), 3u * 4 + 3);
    const std::vector<render::TTextPlace> places = render::PlacesOfLabels(frame.labels);
    ASSERT_EQ(places.size(), frame.labels.size());
    for (std::size_t k = 0; k < places.size(); ++k) {
      const int top = static_cast<int>(places[k].baseline - 0.73 * frame.labels[k].size);
      int onSurface = 0, inside = 0;
      for (int y = std::max(0, top); y < std::min(500, int(places[k].baseline)); ++y)
        for (int x = std::max(0, int(places[k].x));
             x < std::min(500, int(places[k].x + places[k].width)); ++x) {
          const std::uint8_t* p = plain.picture.ScanLine(y) + 3 * x;
          onSurface += !(p[0] == 230 && p[1] == 255 && p[2] == 255);
          ++inside;
        }
      EXPECT_GT(inside, 0) << frame.labels[k].text << " is off the picture";
      EXPECT_EQ(onSurface, 0) << frame.labels[k].text;
    }
  }
}

// Where an edge is seen nearly end on, its numbers would fall on one
// another: those that would are left out, on the saddle and on the torus
// from the side and from straight above.
TEST(FrameText, NoTwoNumbersOverlap) {
  using O = scene::TDrawOptions;
  const O boxed{.colouring = O::Colouring::Height, .axes = O::Axes::Box};
  const auto viewed = [](scene::TPanelTexts texts, const char* alfa, const char* beta) {
    texts[field::EditAlfa] = alfa;
    texts[field::EditBeta] = beta;
    return texts;
  };
  const scene::TPanelTexts wideTorus = [] {
    scene::TPanelTexts texts = scene::DefaultTexts();
    for (const auto& [f, text] : {std::pair{field::EditX1, "-12"}, {field::EditX2, "12"},
                                  {field::EditY1, "-12"}, {field::EditY2, "12"}})
      texts[f] = text;
    return texts;
  }();
  for (const scene::TPanelTexts& texts :
       {viewed(Saddle(), "85", "25"), viewed(Saddle(), "35", "25"), viewed(Saddle(), "0", "5"),
        viewed(wideTorus, "85", "25"), viewed(wideTorus, "30", "89")}) {
    SCOPED_TRACE(texts[field::EditRovZ] + " from " + texts[field::EditAlfa] + ", " +
                 texts[field::EditBeta]);
    render::TRenderer renderer(1);
    render::TViewState state;
    image::TBitmap picture;
    const render::TRunOutcome run =
        testing_support::RunTexts(renderer, texts, state, render::TPictureShape(500, 500, 1), picture, boxed);
    ASSERT_EQ(run.end, render::TRunOutcome::End::Painted) << run.Text();
    const render::TFrameDrawing frame =
        render::RunFrame(state, renderer.Facets(), run.I, run.J, boxed, 500, 500);
    const std::vector<render::TTextPlace> places = render::PlacesOfLabels(frame.labels);
    ASSERT_EQ(places.size(), frame.labels.size());
    int numbers = 0;
    for (std::size_t a = 0; a < places.size(); ++a) {
      numbers += frame.labels[a].text.size() > 1 || std::isdigit(frame.labels[a].text[0]);
      for (std::size_t b = a + 1; b < places.size(); ++b) {
        const double height = 0.73 * std::max(frame.labels[a].size, frame.labels[b].size);
        const bool across = places[a].x < places[b].x + places[b].width &&
                            places[b].x < places[a].x + places[a].width;
        const bool upright = std::fabs(places[a].baseline - places[b].baseline) < height;
        EXPECT_FALSE(across && upright)
            << frame.labels[a].text << " at " << places[a].x << ", " << places[a].baseline
            << " and " << frame.labels[b].text << " at " << places[b].x << ", "
            << places[b].baseline;
      }
    }
    EXPECT_GE(numbers, 10);
  }
}

// A fit with the frame on frames the box too, with room for its numbers,
// and leaves the colour bar its share at the right: on the torus and the
// saddle every label lies on the picture and none on the surface.
TEST(FrameText, AFitLeavesRoomForTheFrame) {
  using O = scene::TDrawOptions;
  const O framed{.colouring = O::Colouring::Height, .axes = O::Axes::Box};
  for (scene::TPanelTexts texts : {scene::DefaultTexts(), Saddle()}) {
    SCOPED_TRACE(texts[field::EditRovZ]);
    render::TRenderer renderer(1);
    render::TViewState state;
    image::TBitmap picture;
    const render::TPictureShape shape(500, 500, 1);
    render::TRunOutcome run = testing_support::RunTexts(renderer, texts, state, shape, picture, framed);
    const std::optional<render::TFitView> fit =
        render::FitView(renderer.Facets(), run.I, run.J, run.Alfa, run.Beta, state.Dist, 500, 500,
                       render::FitRoomOf(framed));
    ASSERT_TRUE(fit);
    ASSERT_TRUE(render::TypeFit(*fit, 500, 500, texts));
    run = testing_support::RunTexts(renderer, texts, state, shape, picture, framed);
    ASSERT_EQ(run.end, render::TRunOutcome::End::Painted) << run.Text();
    const render::TFrameDrawing frame =
        render::RunFrame(state, renderer.Facets(), run.I, run.J, framed, 500, 500);
    const testing_support::SameTextsRun plain(texts);
    const std::vector<render::TTextPlace> places = render::PlacesOfLabels(frame.labels);
    ASSERT_EQ(places.size(), frame.labels.size());
    for (std::size_t k = 0; k < places.size(); ++k) {
      const double top = places[k].baseline - 0.73 * frame.labels[k].size;
      EXPECT_TRUE(places[k].x >= 0 && places[k].x + places[k].width <= 500 && top >= 0 &&
                  places[k].baseline <= 500)
          << frame.labels[k].text << " at " << places[k].x << ", " << places[k].baseline;
      int onSurface = 0;
      for (int y = std::max(0, int(top)); y < std::min(500, int(places[k].baseline)); ++y)
        for (int x = std::max(0, int(places[k].x));
             x < std::min(500, int(places[k].x + places[k].width)); ++x) {
          const std::uint8_t* p = plain.picture.ScanLine(y) + 3 * x;
          onSurface += !(p[0] == 230 && p[1] == 255 && p[2] == 255);
        }
      EXPECT_EQ(onSurface, 0) << frame.labels[k].text;
    }
  }
}

}  // namespace
