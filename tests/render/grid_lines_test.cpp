// SPDX-License-Identifier: GPL-3.0-or-later
// With grid lines, every painted facet's four edges are drawn right after
// its triangles, with the line primitive, in its corners' colours halved;
// the pixels inside the facets stay as they were.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "raster/Raster.h"
#include "render/Renderer.h"
#include "support/SameTextsRun.h"

namespace {

using raster::TPixelPoint;
using raster::TRgb;
namespace field = scene::field;

struct Ran {
  std::unique_ptr<render::TRenderer> renderer;
  render::TRunOutcome outcome;
  render::TViewState state;
  image::TBitmap picture = testing_support::FreshPicture();
};

Ran Started(const scene::TPanelTexts& texts, bool grid, int threads = 1) {
  Ran ran;
  render::TRunPresentation none;
  ran.renderer = std::make_unique<render::TRenderer>(threads);
  ran.outcome = testing_support::RunTexts(*ran.renderer, texts, ran.state, ran.picture, none, nullptr, {.grid = grid});
  return ran;
}

// The plane z = 0 over -2 to 2 in 8 segments, painted as 9 x 9 facets (the
// last row and column start at 2), seen and lit from straight above: every
// facet in one colour, wholly inside the picture.
scene::TPanelTexts PlaneFromAbove() {
  scene::TPanelTexts texts = scene::DefaultTexts();
  const std::pair<field::Field, const char*> typed[] = {
      {field::EditRovX, "r"},   {field::EditRovY, "s"},   {field::EditRovZ, "0"},
      {field::EditR1, "-2"},    {field::EditR2, "2"},     {field::EditSegmR, "8"},
      {field::EditS1, "-2"},    {field::EditS2, "2"},     {field::EditSegmS, "8"},
      {field::EditBeta, "90"},  {field::EditBetaLight, "90"}};
  for (const auto& [f, text] : typed) texts[f] = text;
  return texts;
}

TPixelPoint PixelOf(const geometry::TView& view, geometry::TPoint3D p) {
  const geometry::TPlanePoint onPlane =
      geometry::ProjectPoint(view, geometry::CentralProject(view, p));
  return {geometry::ScreenX(view, onPlane.u), geometry::ScreenY(view, onPlane.v)};
}

TEST(GridLines, EveryFacetEdgeIsDrawnInTheFacetsColourHalvedAndNothingElseChanges) {
  const scene::TPanelTexts texts = PlaneFromAbove();
  const Ran plain = Started(texts, false);
  const Ran lined = Started(texts, true);
  ASSERT_EQ(lined.outcome.end, render::TRunOutcome::End::Painted);
  ASSERT_EQ(lined.outcome.N, 81);

  // The edge pixels: each entry's corners projected and joined by the same
  // line walk, on a picture of their own.
  image::TBitmap edges = testing_support::FreshPicture();
  const TRgb unmarked{255, 255, 255}, marked{0, 0, 0};
  raster::ClearPicture(edges, unmarked);
  for (int k = 0; k < lined.outcome.N; ++k) {
    const render::TFacet e = lined.renderer->ListedEntry(k);
    for (int c = 0; c < 4; ++c)
      raster::MarkLine(edges, PixelOf(lined.state, e.Corner[c]),
                        PixelOf(lined.state, e.Corner[(c + 1) % 4]), marked);
  }

  const TRgb background{255, 255, 230};
  int edgePixels = 0;
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 500; ++x) {
      const TRgb before = raster::GetPixelColor(plain.picture, {x, y});
      const TRgb after = raster::GetPixelColor(lined.picture, {x, y});
      if (raster::GetPixelColor(edges, {x, y}) == marked) {
        ++edgePixels;
        ASSERT_NE(before, background) << x << ", " << y;  // on a facet
        const TRgb halved{static_cast<std::uint8_t>(before.red / 2),
                          static_cast<std::uint8_t>(before.green / 2),
                          static_cast<std::uint8_t>(before.blue / 2)};
        ASSERT_EQ(after, halved) << x << ", " << y;
      } else {
        ASSERT_EQ(after, before) << x << ", " << y;
      }
    }
  // Ten lines each way, some 160 pixels long.
  EXPECT_GT(edgePixels, 2 * 10 * 150);
}

// Painted in bands side by side, the lines are cut at the bands' edges and
// still give the picture of one thread.
TEST(GridLines, AnyNumberOfThreadsDrawsTheSameLines) {
  scene::TPanelTexts texts = scene::DefaultTexts();
  texts[field::EditSegmR] = "90";
  texts[field::EditSegmS] = "90";
  const Ran one = Started(texts, true, 1);
  const Ran three = Started(texts, true, 3);
  ASSERT_EQ(one.outcome.end, render::TRunOutcome::End::Painted);
  EXPECT_TRUE(testing_support::SamePixels(three.picture, one.picture));
  EXPECT_FALSE(testing_support::SamePixels(one.picture, Started(texts, false, 1).picture));
}

}  // namespace
