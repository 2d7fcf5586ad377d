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

namespace field = scene::field;
using scene::TDrawOptions;
using scene::TPanelTexts;
using render::TPictureShape;

struct Painted {
  render::TRunOutcome outcome;
  image::TBitmap picture;
};

Painted Paint(const TPanelTexts& texts, TPictureShape shape, const TDrawOptions& options,
              int threads) {
  render::TRenderer renderer(threads);
  render::TViewState state;
  Painted painted;
  painted.outcome = testing_support::RunTexts(renderer, texts, state, shape, painted.picture, options);
  return painted;
}

bool Same(const image::TBitmap& a, const image::TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), 3 * std::size_t(a.Width())) != 0) return false;
  return true;
}

int BackgroundPixels(const image::TBitmap& picture) {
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
  TPanelTexts texts = scene::DefaultTexts();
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
  for (const TDrawOptions& options : {TDrawOptions{}, TDrawOptions{.exactHiding = true}}) {
    TDrawOptions clipped = options;
    clipped.clip = true;
    const Painted plain = Paint(Sheet(), {200, 200, 1}, options, 2);
    const Painted clip = Paint(Sheet(), {200, 200, 1}, clipped, 2);
    ASSERT_EQ(clip.outcome.end, render::TRunOutcome::End::Painted);
    EXPECT_GT(BackgroundPixels(plain.picture), 1000);  // the edges' sawtooth and more
    EXPECT_EQ(BackgroundPixels(clip.picture), 0);
  }
}

TEST(Clip, TheClippedPictureIsTheSameOnAnyNumberOfThreads) {
  TPanelTexts helicoid = scene::PresetTexts(*scene::FindPreset("helicoid"));
  helicoid[field::EditX1] = "-3";
  helicoid[field::EditX2] = "2";
  helicoid[field::EditY1] = "-2";
  helicoid[field::EditY2] = "3";
  // Large enough for the painting to be shared out in bands.
  for (const TPictureShape shape : {TPictureShape{640, 480, 1}, TPictureShape{300, 340, 2}})
    for (const TDrawOptions& options :
         {TDrawOptions{.clip = true}, TDrawOptions{.grid = true, .clip = true},
          TDrawOptions{.exactHiding = true, .clip = true},
          TDrawOptions{.grid = true, .exactHiding = true, .clip = true}}) {
      const Painted one = Paint(helicoid, shape, options, 1);
      ASSERT_EQ(one.outcome.end, render::TRunOutcome::End::Painted);
      for (const int threads : {2, 3, 8})
        EXPECT_TRUE(Same(one.picture, Paint(helicoid, shape, options, threads).picture))
            << threads << " threads, grid " << options.grid << ", exact " << options.exactHiding
            << ", antialias " << shape.antialias;
    }
}

TEST(Clip, APictureWhollyInsideIsUnchanged) {
  // Every gallery entry, fitted so that all of it lies inside.
  for (const scene::TPreset& preset : scene::Presets()) {
    TPanelTexts texts = scene::PresetTexts(preset);
    render::TRenderer renderer(2);
    render::TViewState state;
    image::TBitmap picture;
    const render::TRunOutcome first = testing_support::RunTexts(renderer, texts, state, {200, 200, 1}, picture);
    const auto fit = render::FitView(renderer.Facets(), first.I, first.J, first.Alfa, first.Beta,
                                    state.Dist, 200, 200);
    ASSERT_TRUE(fit && render::TypeFit(*fit, 200, 200, texts)) << preset.name;
    for (const TDrawOptions& options : {TDrawOptions{}, TDrawOptions{.grid = true},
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
