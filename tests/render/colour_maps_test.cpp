// SPDX-License-Identifier: GPL-3.0-or-later
// The colour maps against their published tables, and a picture coloured
// by height taking its lowest and highest corners' colours from the map's
// two ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/ColourMaps.h"
#include "render/Renderer.h"
#include "support/SameTextsRun.h"

namespace {

using Map = scene::TDrawOptions::ColourMap;

struct Published {
  Map map;
  int entry;  // in the published table
  double red, green, blue;
};

// Viridis and plasma: matplotlib 3.6, lib/matplotlib/_cm_listed.py
// (_viridis_data, _plasma_data), 256 entries each. Coolwarm: Kenneth
// Moreland, "Diverging Color Maps for Scientific Visualization",
// CoolWarmFloat33.csv (http://www.kennethmoreland.com/color-maps/), 33
// entries.
constexpr Published kPublished[] = {
    {Map::Viridis, 0, 0.267004, 0.004874, 0.329415},
    {Map::Viridis, 64, 0.229739, 0.322361, 0.545706},
    {Map::Viridis, 128, 0.127568, 0.566949, 0.550556},
    {Map::Viridis, 200, 0.440137, 0.811138, 0.340967},
    {Map::Viridis, 255, 0.993248, 0.906157, 0.143936},
    {Map::Plasma, 0, 0.050383, 0.029803, 0.527975},
    {Map::Plasma, 64, 0.494877, 0.01199, 0.657865},
    {Map::Plasma, 128, 0.798216, 0.280197, 0.469538},
    {Map::Plasma, 200, 0.984199, 0.629718, 0.224595},
    {Map::Plasma, 255, 0.940015, 0.975158, 0.131326},
    {Map::Coolwarm, 0, 0.2298057, 0.298717966, 0.753683153},
    {Map::Coolwarm, 8, 0.552953156, 0.688929332, 0.995375608},
    {Map::Coolwarm, 16, 0.865395197, 0.86541021, 0.865395561},
    {Map::Coolwarm, 24, 0.958003065, 0.602842431, 0.481775914},
    {Map::Coolwarm, 32, 0.705673158, 0.01555616, 0.150232812},
    {Map::Grey, 0, 0, 0, 0},
    {Map::Grey, 1, 1, 1, 1},
};

TEST(ColourMaps, HoldThePublishedTablesAndMeetEachEntryAtItsPlace) {
  const std::pair<Map, std::size_t> sizes[] = {
      {Map::Viridis, 256}, {Map::Plasma, 256}, {Map::Coolwarm, 33}, {Map::Grey, 2}};
  for (const auto& [map, size] : sizes) EXPECT_EQ(render::MapTable(map).size(), size);
  for (const Published& p : kPublished) {
    const render::TMapColour kept = render::MapTable(p.map)[p.entry];
    EXPECT_EQ(kept.red, p.red) << int(p.map) << " " << p.entry;
    EXPECT_EQ(kept.green, p.green) << int(p.map) << " " << p.entry;
    EXPECT_EQ(kept.blue, p.blue) << int(p.map) << " " << p.entry;
    const double t = double(p.entry) / double(render::MapTable(p.map).size() - 1);
    const render::TMapColour at = render::MapColour(p.map, t);
    EXPECT_NEAR(at.red, p.red, 1e-12);
    EXPECT_NEAR(at.green, p.green, 1e-12);
    EXPECT_NEAR(at.blue, p.blue, 1e-12);
  }
}

TEST(ColourMaps, BetweenEntriesLieBetweenThemAndOutsideTakeTheEnds) {
  // Halfway between coolwarm's entries 16 and 17.
  const render::TMapColour a = render::MapTable(Map::Coolwarm)[16],
                          b = render::MapTable(Map::Coolwarm)[17];
  const render::TMapColour half = render::MapColour(Map::Coolwarm, 16.5 / 32);
  EXPECT_NEAR(half.red, (a.red + b.red) / 2, 1e-12);
  EXPECT_NEAR(half.blue, (a.blue + b.blue) / 2, 1e-12);
  const double outside[] = {-1, 2, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  for (const double t : outside) {
    const render::TMapColour c = render::MapColour(Map::Viridis, t);
    const render::TMapColour end = render::MapTable(Map::Viridis)[t > 1 ? 255 : 0];
    EXPECT_EQ(c.red, end.red) << t;
    EXPECT_EQ(c.blue, end.blue) << t;
  }
}

// The saddle z = r s over -1 to 1 (Wolfram MathWorld, "Hyperbolic
// Paraboloid"): its lowest corners take the map's first colour and its
// highest its last, each times the corner's intensity; the same
// map value seen from the back is another colour.
TEST(ColourByHeight, TheLowestAndHighestCornersTakeTheMapsEnds) {
  namespace field = scene::field;
  scene::TPanelTexts texts = scene::DefaultTexts();
  const std::pair<field::Field, const char*> typed[] = {
      {field::EditRovX, "r"},  {field::EditRovY, "s"},  {field::EditRovZ, "r*s"},
      {field::EditR1, "-1"},   {field::EditR2, "1"},    {field::EditSegmR, "10"},
      {field::EditS1, "-1"},   {field::EditS2, "1"},    {field::EditSegmS, "10"},
      {field::EditX1, "-2.5"}, {field::EditX2, "2.5"},  {field::EditY1, "-2.5"},
      {field::EditY2, "2.5"},  {field::EditD, "12"}};
  for (const auto& [f, text] : typed) texts[f] = text;
  scene::TDrawOptions options;
  options.colouring = scene::TDrawOptions::Colouring::Height;
  options.colourMap = Map::Plasma;
  options.light = scene::TDrawOptions::Light::Soft;  // every corner lit
  render::TRenderer renderer(1);
  render::TViewState state;
  image::TBitmap picture = testing_support::FreshPicture();
  render::TRunPresentation none;
  const render::TRunOutcome run = testing_support::RunTexts(renderer, texts, state, picture, none, nullptr, options);
  ASSERT_EQ(run.end, render::TRunOutcome::End::Painted);
  ASSERT_GT(run.N, 0);
  // The painted grid reaches a step beyond the typed ranges.
  double low = 0, high = 0;
  for (std::int32_t k = 0; k < run.N; ++k)
    for (const geometry::TPoint3D& p : renderer.ListedEntry(k).Corner)
      low = std::min(low, p.z), high = std::max(high, p.z);
  ASSERT_LT(low, -1);
  ASSERT_GT(high, 1);
  int ends[2] = {0, 0};
  for (std::int32_t k = 0; k < run.N; ++k) {
    const render::TFacet e = renderer.ListedEntry(k);
    const auto triangles = renderer.ListedTriangles(state, k);
    if (!triangles) continue;
    constexpr int kCorner[2][3] = {{0, 1, 2}, {0, 3, 2}};
    for (int t = 0; t < 2; ++t)
      for (int c = 0; c < 3; ++c) {
        const double z = e.Corner[kCorner[t][c]].z;
        if (z != low && z != high) continue;
        const float shade = e.Shade[kCorner[t][c]];
        const bool front = e.Shade[t == 0 ? 0 : 2] > 0;  // as the painting chooses
        const render::TMapColour end = render::MapTable(Map::Plasma)[z == high ? 255 : 0];
        const raster::TRgb got = triangles->corner[t][c].colour;
        if (front) {
          EXPECT_NEAR(got.red, end.red * std::fabs(shade) * 255, 1.0) << k;
          EXPECT_NEAR(got.green, end.green * std::fabs(shade) * 255, 1.0) << k;
          EXPECT_NEAR(got.blue, end.blue * std::fabs(shade) * 255, 1.0) << k;
        } else {
          // Halfway to grey and darker: never the front's colour.
          EXPECT_LT(got.red + got.green + got.blue,
                    (end.red + end.green + end.blue) * std::fabs(shade) * 255 - 3)
              << k;
        }
        ++ends[z == high];
      }
  }
  EXPECT_GT(ends[0], 0);
  EXPECT_GT(ends[1], 0);
  // The system's palettes are not used: the picture differs from theirs.
  const testing_support::SameTextsRun system(texts, {.light = options.light});
  EXPECT_FALSE(testing_support::SamePixels(picture, system.picture));
}

}  // namespace
