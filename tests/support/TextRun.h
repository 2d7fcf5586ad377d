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
inline render::TRunOutcome RunTexts(auto&& renderer, const scene::TPanelTexts& texts,
                                   render::TViewState& state, render::TPictureShape shape,
                                   image::TBitmap& picture, const scene::TDrawOptions& options = {}) {
  render::TRunResult run =
      render::StartFromTexts(renderer, texts, shape, options, nullptr, nullptr, std::move(picture));
  state = run.view;
  picture = std::move(run.picture);
  return run.outcome;
}

// A run of the picture's size, as the window runs it, shown to `presentation`.
inline render::TRunOutcome RunTexts(auto&& renderer, const scene::TPanelTexts& texts,
                                   render::TViewState& state, image::TBitmap& picture,
                                   render::TRunPresentation& presentation,
                                   const std::atomic<bool>* stop = nullptr,
                                   const scene::TDrawOptions& options = {}) {
  const render::TPictureShape shape{picture.Width(), picture.Height(), 1};
  render::TRunResult run = render::StartFromTexts(renderer, texts, shape, options, stop,
                                                &presentation, std::move(picture));
  state = run.view;
  picture = std::move(run.picture);
  return run.outcome;
}

}  // namespace testing_support
