#pragma once
// The JSON report of one Start run: how it ended and the view state's
// figures at that moment.

#include <ostream>
#include <string>

#include "render/Renderer.h"
#include "render/StartRun.h"
#include "render/ViewState.h"

namespace cli {

// `shape` is the picture's: the pixel mapping is that of its painted size.
void WriteRunReport(std::ostream& out, const panel::TRunOutcome& run,
                    const graph3d::TViewState& view, panel::TPictureShape shape);

}  // namespace cli
