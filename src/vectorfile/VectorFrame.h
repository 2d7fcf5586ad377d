// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The box, axes and colour bar of a vector picture: the frame the painting
// draws, as strokes, fills and text in the picture's own size.

#include <string>

#include "render/FrameDrawing.h"
#include "render/Renderer.h"
#include "render/ViewState.h"

namespace vectorfile {

// The frame of the renderer's last run, painted with `state` on a picture
// of `shape`, scaled to the picture's own size. Its lines are those the
// box's own faces leave shown, as the shapes are drawn far to near.
render::TFrameDrawing VectorFrame(const render::TRenderer& renderer, const render::TRunOutcome& run,
                                 const render::TViewState& state, render::TPictureShape shape,
                                 const scene::TDrawOptions& options);

// The frame as SVG elements: rectangles, lines and text in DejaVu Sans.
std::string SvgFrame(const render::TFrameDrawing& frame);

// The frame as PDF page operators on a page `height` high (its y running
// up), the text in the font resource /F1, Helvetica, placed by DejaVu
// Sans's widths.
std::string PdfFrame(const render::TFrameDrawing& frame, double height);

}  // namespace vectorfile
