#pragma once
// The JSON report of one Start run: how it ended and the view state's
// figures at that moment.

#include <ostream>
#include <string>

#include "ControlPanel/StartRun.h"
#include "Graph3d_2005/ViewState.h"

namespace cli {

void WriteRunReport(std::ostream& out, const panel::TRunOutcome& run,
                    const graph3d::TViewState& view);

}  // namespace cli
