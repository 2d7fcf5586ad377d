// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start from the texts the user typed, as the panel and the command line
// start it: ReadControls turns the number edits and the parameters into the
// scene's values, the formulas are compiled, and the run takes both. In
// common notation the texts are first read as the run reads them.

#include <array>
#include <atomic>
#include <string>

#include "render/Renderer.h"
#include "scene/ReadControls.h"

namespace render {

// x(r,s), y(r,s) and z(r,s) of the texts.
std::array<std::string, 3> FormulaTexts(const scene::TPanelTexts& texts);

// A run refused by ReadControls: a text that is not a number ends it with
// BadNumber, a fault with that fault, at the stage of reading. The view
// holds what was read before the fault.
TRunResult RefusedRun(const scene::TControlsRead& read);

// Start on `texts`: a refused read gives `into` back as it was, else the
// run of TRenderer::Run on the values read.
TRunResult StartFromTexts(TRenderer& renderer, const scene::TPanelTexts& texts, TPictureShape shape,
                          const scene::TDrawOptions& options = {}, const std::atomic<bool>* stop = nullptr,
                          TRunPresentation* presentation = nullptr, image::TBitmap into = {});

}  // namespace render
