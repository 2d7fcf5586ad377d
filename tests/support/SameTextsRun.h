// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture `tessaline render` paints for a set of panel texts and draw
// options (--holes, --grid, --hiding): a Start
// run on fresh 500 x 500 pictures and a view state of its own, as the
// command line runs it.

#include <cstring>

#include "render/Renderer.h"
#include "support/TextRun.h"
#include "support/BlankPicture.h"

namespace testing_support {

inline image::TBitmap FreshPicture() {
  return BlankPicture(500, 500);
}

struct SameTextsRun {
  explicit SameTextsRun(const scene::TPanelTexts& texts, const scene::TDrawOptions& options = {}) {
    render::TRunPresentation headless;
    render::TRenderer renderer;
    outcome = RunTexts(renderer, texts, state, picture, headless, nullptr, options);
  }
  image::TBitmap picture = FreshPicture();
  render::TViewState state;
  render::TRunOutcome outcome;
};

// The two bitmaps have the same size and the same pixels.
inline bool SamePixels(const image::TBitmap& a, const image::TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), 3 * static_cast<std::size_t>(a.Width())) != 0)
      return false;
  return true;
}

}  // namespace testing_support
