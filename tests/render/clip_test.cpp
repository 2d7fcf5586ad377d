// SPDX-License-Identifier: GPL-3.0-or-later
// Clipping at the picture's edge in whole runs: a surface larger than the
// window covers every pixel when clipped, where the system's rule leaves a
// sawtooth of background along the edges; the picture is the same on any
// number of threads, with exact hiding, grid lines and anti-aliasing; and
// a picture whose triangles all lie inside is unchanged by it.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/TextRun.h"
#include "render/Renderer.h"
#include "render/ViewFit.h"
#include "scene/Gallery.h"

namespace {

namespace field = panel::field;
using panel::TDrawOptions;
using panel::TPanelTexts;
using panel::TPictureShape;

struct Painted {
  panel::TRunOutcome outcome;
  ui::TBitmap picture;
};

Painted Paint(const TPanelTexts& texts, TPictureShape shape, const TDrawOptions& options,
              int threads) {
  panel::TRenderer renderer(threads);
  graph3d::TViewState state;
  Painted painted;
  painted.outcome =
      testing_support::RunTexts(renderer, texts, state, shape, painted.picture, options);
  return painted;
}

bool Same(const ui::TBitmap& a, const ui::TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), 3 * std::size_t(a.Width())) != 0) return false;
  return true;
}

int BackgroundPixels(const ui::TBitmap& picture) {
  int count = 0;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const std::uint8_t* p = picture.ScanLine(y) + 3 * x;
      count += p[0] == 230 && p[1] == 255 && p[2] == 255;
    }
  return count;
}

// A square sheet z = 0, 20 x 20, seen from above through a window far
// inside it.
TPanelTexts Sheet() {
  TPanelTexts texts = panel::DefaultTexts();
  texts[field::EditRovX] = "r";
  texts[field::EditRovY] = "s";
  texts[field::EditRovZ] = "0";
  texts[field::EditR1] = texts[field::EditS1] = "-10";
  texts[field::EditR2] = texts[field::EditS2] = "10";
  texts[field::EditSegmR] = texts[field::EditSegmS] = "16";
  texts[field::EditBeta] = "60";
  texts[field::EditX1] = texts[field::EditY1] = "-2";
  texts[field::EditX2] = texts[field::EditY2] = "2";
  return texts;
}

TEST(Clip, ASurfaceLargerThanTheWindowCoversEveryPixelOnlyWhenClipped) {
  for (const TDrawOptions options : {TDrawOptions{}, TDrawOptions{.exactHiding = true}}) {
    TDrawOptions clipped = options;
    clipped.clip = true;
    const Painted plain = Paint(Sheet(), {200, 200, 1}, options, 2);
    const Painted clip = Paint(Sheet(), {200, 200, 1}, clipped, 2);
    ASSERT_EQ(clip.outcome.end, panel::TRunOutcome::End::Painted);
    EXPECT_GT(BackgroundPixels(plain.picture), 1000);  // the edges' sawtooth and more
    EXPECT_EQ(BackgroundPixels(clip.picture), 0);
  }
}

TEST(Clip, TheClippedPictureIsTheSameOnAnyNumberOfThreads) {
  TPanelTexts helicoid = panel::PresetTexts(*panel::FindPreset("helicoid"));
  helicoid[field::EditX1] = "-3";
  helicoid[field::EditX2] = "2";
  helicoid[field::EditY1] = "-2";
  helicoid[field::EditY2] = "3";
  // Large enough for the painting to be shared out in bands.
  for (const TPictureShape shape : {TPictureShape{640, 480, 1}, TPictureShape{300, 340, 2}})
    for (const TDrawOptions options :
         {TDrawOptions{.clip = true}, TDrawOptions{.grid = true, .clip = true},
          TDrawOptions{.exactHiding = true, .clip = true},
          TDrawOptions{.grid = true, .exactHiding = true, .clip = true}}) {
      const Painted one = Paint(helicoid, shape, options, 1);
      ASSERT_EQ(one.outcome.end, panel::TRunOutcome::End::Painted);
      for (const int threads : {2, 3, 8})
        EXPECT_TRUE(Same(one.picture, Paint(helicoid, shape, options, threads).picture))
            << threads << " threads, grid " << options.grid << ", exact " << options.exactHiding
            << ", antialias " << shape.antialias;
    }
}

TEST(Clip, APictureWhollyInsideIsUnchanged) {
  // Every gallery entry, fitted so that all of it lies inside.
  for (const panel::TPreset& preset : panel::Presets()) {
    TPanelTexts texts = panel::PresetTexts(preset);
    panel::TRenderer renderer(2);
    graph3d::TViewState state;
    ui::TBitmap picture;
    const panel::TRunOutcome first =
        testing_support::RunTexts(renderer, texts, state, {200, 200, 1}, picture);
    const auto fit = panel::FitView(renderer.Facets(), first.I, first.J, first.Alfa, first.Beta,
                                    state.Dist, 200, 200);
    ASSERT_TRUE(fit && panel::TypeFit(*fit, 200, 200, texts)) << preset.name;
    for (const TDrawOptions options : {TDrawOptions{}, TDrawOptions{.grid = true},
                                       TDrawOptions{.exactHiding = true}}) {
      TDrawOptions clipped = options;
      clipped.clip = true;
      EXPECT_TRUE(Same(Paint(texts, {200, 200, 1}, options, 2).picture,
                       Paint(texts, {200, 200, 1}, clipped, 2).picture))
          << preset.name;
    }
  }
}

}  // namespace
