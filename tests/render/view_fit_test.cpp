// SPDX-License-Identifier: GPL-3.0-or-later
// Fit: after a run, the window (and where the eye is among the surface or
// before part of it, Center Dist) is set from the grid the run left, and
// the run again paints a picture the surface fills to 90 % on the side that
// limits it, centred, touching no edge, with no facet behind the eye. The
// picture is measured by its pixels, not by the fit's own figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/TextRun.h"
#include "numeric/NumberRule.h"
#include "render/Renderer.h"
#include "render/ViewFit.h"
#include "scene/Gallery.h"

namespace {

namespace field = scene::field;
using scene::TPanelTexts;
using render::TPictureShape;
using render::TRunOutcome;

// The box of the pixels that are not the background.
struct PaintedBox {
  int left, right, top, bottom;
  bool empty() const { return left > right; }
};

PaintedBox PaintedPixels(const image::TBitmap& picture) {
  PaintedBox box{picture.Width(), -1, picture.Height(), -1};
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* row = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x) {
      const std::uint8_t* p = row + 3 * x;
      if (p[0] == 230 && p[1] == 255 && p[2] == 255) continue;
      box = {std::min(box.left, x), std::max(box.right, x), std::min(box.top, y),
             std::max(box.bottom, y)};
    }
  }
  return box;
}

struct FittedRun {
  TRunOutcome first, fitted;
  TPanelTexts texts;
  image::TBitmap picture;
};

// A run of `texts`, Fit from its grid, and the run of the fitted texts.
FittedRun RunFitted(TPanelTexts texts, TPictureShape shape) {
  render::TRenderer renderer(2);
  render::TViewState state;
  FittedRun result;
  result.first = testing_support::RunTexts(renderer, texts, state, shape, result.picture);
  EXPECT_TRUE(render::GridSampled(result.first)) << result.first.Text();
  const std::optional<render::TFitView> fit =
      render::FitView(renderer.Facets(), result.first.I, result.first.J, result.first.Alfa,
                     result.first.Beta, state.Dist, shape.PaintedWidth(), shape.PaintedHeight());
  EXPECT_TRUE(fit.has_value());
  if (fit) {
    EXPECT_TRUE(render::TypeFit(*fit, shape.PaintedWidth(), shape.PaintedHeight(), texts));
  }
  result.texts = texts;
  result.fitted = testing_support::RunTexts(renderer, texts, state, shape, result.picture);
  return result;
}

// What every fitted picture must show.
void ExpectFramed(const FittedRun& run, const std::string& name) {
  SCOPED_TRACE(name);
  ASSERT_EQ(run.fitted.end, TRunOutcome::End::Painted) << run.fitted.Text();
  EXPECT_EQ(run.fitted.behindEye, 0);
  const int width = run.picture.Width(), height = run.picture.Height();
  const PaintedBox box = PaintedPixels(run.picture);
  ASSERT_FALSE(box.empty());
  EXPECT_GT(box.left, 0);
  EXPECT_GT(box.top, 0);
  EXPECT_LT(box.right, width - 1);
  EXPECT_LT(box.bottom, height - 1);
  const double across = double(box.right - box.left + 1) / width;
  const double up = double(box.bottom - box.top + 1) / height;
  EXPECT_NEAR(std::max(across, up), 0.90, 0.01) << across << " x " << up;
  // Centred: as far from the left edge as from the right, within a pixel
  // of rounding at each end; the same up and down.
  EXPECT_LE(std::abs(box.left + box.right + 1 - width), 2);
  EXPECT_LE(std::abs(box.top + box.bottom + 1 - height), 2);
}

TEST(ViewFit, FramesEveryGalleryEntryInPicturesOfThreeShapes) {
  for (const TPictureShape shape : {TPictureShape{500, 500, 1}, TPictureShape{400, 250, 1},
                                    TPictureShape{160, 300, 2}})
    for (const scene::TPreset& preset : scene::Presets()) {
      const FittedRun run = RunFitted(scene::PresetTexts(preset), shape);
      ExpectFramed(run, std::string(preset.name) + " at " + std::to_string(shape.width) + "x" +
                            std::to_string(shape.height));
      // The gallery's views see every entry from outside.
      EXPECT_EQ(run.texts[field::EditD], std::string(preset.dist)) << preset.name;
    }
}

// A sphere of `radius` about (cx, cy, cz), seen from the panel's default
// view.
TPanelTexts Sphere(const std::string& radius, const std::string& cx, const std::string& cy,
                   const std::string& cz) {
  TPanelTexts texts = scene::DefaultTexts();
  texts[field::EditRovX] = cx + "+" + radius + "*sin(r)*cos(s)";
  texts[field::EditRovY] = cy + "+" + radius + "*sin(r)*sin(s)";
  texts[field::EditRovZ] = cz + "+" + radius + "*cos(r)";
  texts[field::EditR1] = "0.05";
  texts[field::EditR2] = "3.0916";
  texts[field::EditS1] = "0";
  texts[field::EditS2] = "6.2832";
  texts[field::EditSegmR] = "24";
  texts[field::EditSegmS] = "36";
  return texts;
}

TEST(ViewFit, FramesSurfacesOfEverySizeAndPlaceMovingTheEyeOutOfThem) {
  // Center Dist stays 15 unless the eye is inside or before part of the
  // sphere; then it becomes 3 radii beyond the sphere's centre along the
  // line of sight (the box's centre and half-diagonal stand for them).
  struct Case {
    const char* name;
    TPanelTexts texts;
    bool eyeMoves;
  };
  TPanelTexts needle = scene::DefaultTexts();  // a thin tube 10000 long
  needle[field::EditRovX] = "r";
  needle[field::EditRovY] = "0.01*cos(s)";
  needle[field::EditRovZ] = "0.01*sin(s)";
  needle[field::EditR1] = "-5000";
  needle[field::EditR2] = "5000";
  needle[field::EditS1] = "0";
  needle[field::EditS2] = "6.2832";
  const Case cases[] = {
      {"radius 0.001", Sphere("0.001", "0", "0", "0"), false},
      {"radius 3, small in the default window", Sphere("3", "0", "0", "0"), false},
      {"radius 20, the eye inside", Sphere("20", "0", "0", "0"), true},
      {"radius 1e6, the eye inside", Sphere("1000000", "0", "0", "0"), true},
      {"radius 2 off-centre", Sphere("2", "50", "-30", "20"), false},
      {"radius 0.001 off-centre", Sphere("0.001", "3", "-2", "1"), false},
      {"radius 1000 off-centre, part behind the eye", Sphere("1000", "5000", "0", "0"), true},
      {"radius 1 wholly behind the eye", Sphere("1", "2.37", "27.1", "12.7"), true},
      {"a needle through the eye's plane", needle, true},
  };
  for (const TPictureShape shape : {TPictureShape{300, 300, 1}, TPictureShape{320, 200, 1}})
    for (const Case& c : cases) {
      const FittedRun run = RunFitted(c.texts, shape);
      ExpectFramed(run, c.name);
      EXPECT_EQ(run.texts[field::EditD] != "15", c.eyeMoves) << c.name;
      EXPECT_GT(numeric::ReadNumber(run.texts[field::EditD]).value(), 0) << c.name;
    }
}

TEST(ViewFit, KeepsTheAnglesTheLightAndTheFormulasAndWritesYToByItsRule) {
  const FittedRun run = RunFitted(Sphere("3", "0", "0", "0"), {400, 200, 1});
  const TPanelTexts before = Sphere("3", "0", "0", "0");
  for (int f = 0; f < field::kCount; ++f) {
    if (f == field::EditX1 || f == field::EditX2 || f == field::EditY1 || f == field::EditY2)
      continue;
    EXPECT_EQ(run.texts[f], before[f]) << scene::FieldName(static_cast<field::Field>(f));
  }
  const auto number = [&](field::Field f) {
    return static_cast<double>(numeric::ReadNumber(run.texts[f]).value());
  };
  const double x1 = number(field::EditX1), x2 = number(field::EditX2),
               y1 = number(field::EditY1), y2 = number(field::EditY2);
  EXPECT_LT(x1, x2);
  EXPECT_NEAR((y2 - y1) / (x2 - x1), 0.5, 1e-12);  // the picture's shape
  // The sphere at the origin, seen from outside, sits in the middle (its
  // sampled points are not quite symmetric).
  EXPECT_NEAR(x1 + x2, 0, 1e-3 * (x2 - x1));
}

TEST(ViewFit, GivesNothingForAGridThatPaintsNoCellOrOnlyAPoint) {
  render::TRenderer renderer(1);
  render::TViewState state;
  image::TBitmap picture;
  TPanelTexts point = scene::DefaultTexts();
  point[field::EditRovX] = point[field::EditRovY] = point[field::EditRovZ] = "1";
  const TRunOutcome run = testing_support::RunTexts(renderer, point, state, TPictureShape{100, 100, 1}, picture);
  ASSERT_EQ(run.end, TRunOutcome::End::Painted);
  EXPECT_FALSE(render::FitView(renderer.Facets(), run.I, run.J, run.Alfa, run.Beta, state.Dist,
                              100, 100));
  EXPECT_FALSE(render::FitView(renderer.Facets(), 2, 2, run.Alfa, run.Beta, state.Dist, 100, 100));
}

}  // namespace
