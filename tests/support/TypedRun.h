// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run of texts typed over the panel's defaults, on a renderer of its own,
// for the tests of cells left missing; and a small grid on which every step
// and every parameter sampled is exact.

#include <memory>
#include <vector>

#include "render/Renderer.h"
#include "support/TextRun.h"
#include "support/SameTextsRun.h"

namespace testing_support {

struct Typed {
  scene::field::Field field;
  const char* text;
};

// r and s from 0 to 1 in 4 segments, with `z` as the third formula: the
// steps and every parameter sampled are exact, 7 rows and 7 columns, the
// painted ones from 0 to 1.25 (25 cells).
inline std::vector<Typed> UnitSquare(const char* z) {
  namespace field = scene::field;
  return {{field::EditRovX, "r"},  {field::EditRovY, "s"},   {field::EditRovZ, z},
          {field::EditR1, "0"},    {field::EditR2, "1"},     {field::EditSegmR, "4"},
          {field::EditS1, "0"},    {field::EditS2, "1"},     {field::EditSegmS, "4"}};
}

struct Ran {
  std::unique_ptr<render::TRenderer> renderer;  // holding the grid the run left
  render::TRunOutcome outcome;
  render::TViewState state;
  image::TBitmap picture = FreshPicture();
};

inline Ran Started(const std::vector<Typed>& typed, int threads,
                   const scene::TDrawOptions& options = {}) {
  scene::TPanelTexts texts = scene::DefaultTexts();
  for (const Typed& t : typed) texts[t.field] = t.text;
  Ran ran;
  render::TRunPresentation none;
  ran.renderer = std::make_unique<render::TRenderer>(threads);
  ran.outcome = RunTexts(*ran.renderer, texts, ran.state, ran.picture, none, nullptr, options);
  return ran;
}

}  // namespace testing_support
