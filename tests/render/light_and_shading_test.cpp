// SPDX-License-Identifier: GPL-3.0-or-later
// Soft light, the light following the view, and shading every row alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/Renderer.h"
#include "render/SurfaceSteps.h"
#include "render/Turntable.h"
#include "support/SameTextsRun.h"

namespace {

namespace field = scene::field;
using Options = scene::TDrawOptions;

// The background the run clears to, in the bitmap's byte order.
bool Background(const std::uint8_t* p) { return p[0] == 230 && p[1] == 255 && p[2] == 255; }

// The saddle z = r s (Wolfram MathWorld, "Hyperbolic Paraboloid"), seen
// from the default angles: with the system's light most of it is turned
// away from the light.
scene::TPanelTexts Saddle() {
  scene::TPanelTexts texts = scene::DefaultTexts();
  const std::pair<field::Field, const char*> typed[] = {
      {field::EditRovX, "r"},  {field::EditRovY, "s"},  {field::EditRovZ, "r*s"},
      {field::EditR1, "-1"},   {field::EditR2, "1"},    {field::EditSegmR, "20"},
      {field::EditS1, "-1"},   {field::EditS2, "1"},    {field::EditSegmS, "20"},
      {field::EditX1, "-2.5"}, {field::EditX2, "2.5"},  {field::EditY1, "-2.5"},
      {field::EditY2, "2.5"},  {field::EditD, "12"}};
  for (const auto& [f, text] : typed) texts[f] = text;
  return texts;
}

// Painted pixels, and those darker than a quarter of the palette they were
// painted from (with one step for rounding) allows.
struct Darkness {
  int painted = 0, belowAmbient = 0;
};

Darkness Count(const image::TBitmap& picture) {
  // Blue, green, red: a quarter of the front palette (255, 188, 112) and of
  // the back one (143, 235, 255), each channel truncated, less one.
  constexpr int kFront[3] = {27, 46, 62}, kBack[3] = {62, 57, 34};
  Darkness d;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const std::uint8_t* p = picture.ScanLine(y) + 3 * x;
      if (Background(p)) continue;
      ++d.painted;
      const auto atLeast = [p](const int (&least)[3]) {
        return p[0] >= least[0] && p[1] >= least[1] && p[2] >= least[2];
      };
      d.belowAmbient += !atLeast(kFront) && !atLeast(kBack);
    }
  return d;
}

TEST(SoftLight, NoPaintedPixelIsDarkerThanTheAmbientPart) {
  struct Case {
    const char* name;
    scene::TPanelTexts texts;
  } cases[] = {{"torus", scene::DefaultTexts()}, {"saddle", Saddle()}};
  for (const Case& c : cases)
    for (const Options::Shading shading : {Options::Shading::System, Options::Shading::Smooth}) {
      const testing_support::SameTextsRun system(c.texts, {.shading = shading});
      const testing_support::SameTextsRun soft(
          c.texts, {.light = Options::Light::Soft, .shading = shading});
      ASSERT_EQ(soft.outcome.end, render::TRunOutcome::End::Painted) << c.name;
      const Darkness before = Count(system.picture), after = Count(soft.picture);
      // The system's light leaves faces black; soft light none.
      EXPECT_GT(before.belowAmbient, before.painted / 50) << c.name;
      EXPECT_GT(after.painted, 1000) << c.name;
      EXPECT_EQ(after.belowAmbient, 0) << c.name;
    }
}

TEST(SoftLight, LightsTheSideSeenByTheSameRuleOnEitherSide) {
  // c is the eye ray's cosine with the normal (its sign the side seen),
  // shade the normal's cosine with the light.
  struct Case {
    double c;
    float shade, intensity;
  } cases[] = {{0.5, 1.0f, 1.0f},      {-0.5, -1.0f, -1.0f},  {0.5, 0.0f, 0.25f},
               {-0.5, 0.0f, -0.25f},   {0.5, -1.0f, 0.25f},   {-0.5, 1.0f, -0.25f},
               {0.2, 0.5f, 0.625f},    {-0.2, -0.5f, -0.625f}};
  for (const Case& k : cases)
    EXPECT_FLOAT_EQ(render::SoftIntensity(k.c, k.shade), k.intensity) << k.c << " " << k.shade;
}

// Mean brightness of the painted pixels of each frame.
std::vector<double> FrameBrightness(const Options& options) {
  render::TTurntable t{scene::DefaultTexts(), 36, {200, 200, 1}, 1, options};
  std::vector<double> means;
  render::RenderTurntable(t, [&](int, const image::TBitmap& frame) {
    double sum = 0;
    int painted = 0;
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x) {
        const std::uint8_t* p = frame.ScanLine(y) + 3 * x;
        if (Background(p)) continue;
        sum += p[0] + p[1] + p[2];
        ++painted;
      }
    means.push_back(painted ? sum / painted : 0);
    return true;
  });
  return means;
}

TEST(LightFollowsView, TheTorusTurntablesFramesKeepTheirBrightness) {
  const auto spread = [](const std::vector<double>& means) {
    const auto [low, high] = std::minmax_element(means.begin(), means.end());
    return (*high - *low) / *high;
  };
  // Smooth shading: the system's flat half, turning with the torus, alone
  // moves the mean by about a sixth.
  const std::vector<double> fixed = FrameBrightness({.shading = Options::Shading::Smooth});
  const std::vector<double> following =
      FrameBrightness({.lightFollowsView = true, .shading = Options::Shading::Smooth});
  ASSERT_EQ(fixed.size(), 36u);
  ASSERT_EQ(following.size(), 36u);
  EXPECT_GT(spread(fixed), 0.10);  // the world's light: some frames go dark
  EXPECT_LT(spread(following), 0.10);
}

TEST(LightFollowsView, TakesTheLightsAnglesFromTheViews) {
  scene::TPanelTexts texts = scene::DefaultTexts();
  texts[field::EditAlfa] = "100";
  texts[field::EditBeta] = "20";
  texts[field::EditAlfaLight] = "-30";
  texts[field::EditBetaLight] = "10";
  const testing_support::SameTextsRun run(texts, {.lightFollowsView = true});
  const geometry::TPoint3D expected = geometry::SetLight(70, 30);
  EXPECT_DOUBLE_EQ(run.state.Light.x, expected.x);
  EXPECT_DOUBLE_EQ(run.state.Light.y, expected.y);
  EXPECT_DOUBLE_EQ(run.state.Light.z, expected.z);
}

// Every entry of the painting list: flat when its four corners share one
// intensity.
std::vector<bool> FlatEntries(const scene::TPanelTexts& texts, Options::Shading shading) {
  render::TRenderer renderer(1);
  render::TViewState state;
  image::TBitmap picture = testing_support::FreshPicture();
  render::TRunPresentation none;
  const render::TRunOutcome run =
      testing_support::RunTexts(renderer, texts, state, picture, none, nullptr, {.shading = shading});
  std::vector<bool> flat;
  for (std::int32_t k = 0; k < run.N; ++k) {
    const render::TFacet e = renderer.ListedEntry(k);
    flat.push_back(e.Shade[1] == e.Shade[0] && e.Shade[2] == e.Shade[0] &&
                   e.Shade[3] == e.Shade[0]);
  }
  return flat;
}

TEST(Shading, SmoothOrFlatShadeEveryRowAlike) {
  const scene::TPanelTexts texts = scene::DefaultTexts();
  const auto count = [](const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); };
  const std::vector<bool> system = FlatEntries(texts, Options::Shading::System);
  const std::vector<bool> smooth = FlatEntries(texts, Options::Shading::Smooth);
  const std::vector<bool> flat = FlatEntries(texts, Options::Shading::Flat);
  ASSERT_FALSE(system.empty());
  // The system's: the first half of the rows flat (some of the others may
  // be flat by chance, where the light falls alike).
  EXPECT_GE(count(system), std::ptrdiff_t(system.size() / 2) - 20);
  EXPECT_LT(count(system), std::ptrdiff_t(system.size()));
  EXPECT_EQ(count(flat), std::ptrdiff_t(flat.size()));
  EXPECT_LT(count(smooth), std::ptrdiff_t(smooth.size() / 10));
}

}  // namespace
