// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start on panel texts, its result taken into the test's own outcome, view
// state and picture: the shape of most tests' runs.

#include <atomic>
#include <utility>

#include "render/Renderer.h"
#include "render/TextStart.h"

namespace testing_support {

// A run of `shape`, painted on `picture`'s memory, on a renderer (or a
// temporary one).
inline panel::TRunOutcome RunTexts(auto&& renderer, const panel::TPanelTexts& texts,
                                   graph3d::TViewState& state, panel::TPictureShape shape,
                                   ui::TBitmap& picture, const panel::TDrawOptions& options = {}) {
  panel::TRunResult run =
      panel::StartFromTexts(renderer, texts, shape, options, nullptr, nullptr, std::move(picture));
  state = run.view;
  picture = std::move(run.picture);
  return run.outcome;
}

// A run of the picture's size, as the window runs it, shown to `presentation`.
inline panel::TRunOutcome RunTexts(auto&& renderer, const panel::TPanelTexts& texts,
                                   graph3d::TViewState& state, ui::TBitmap& picture,
                                   panel::TRunPresentation& presentation,
                                   const std::atomic<bool>* stop = nullptr,
                                   const panel::TDrawOptions& options = {}) {
  const panel::TPictureShape shape{picture.Width(), picture.Height(), 1};
  panel::TRunResult run = panel::StartFromTexts(renderer, texts, shape, options, stop,
                                                &presentation, std::move(picture));
  state = run.view;
  picture = std::move(run.picture);
  return run.outcome;
}

}  // namespace testing_support
