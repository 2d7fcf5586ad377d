#pragma once
// Where the message or fault that stopped a Start run came from: which
// formula, and at which r and s when it failed at a point of the grid.

#include <string>

#include "render/StartRun.h"
#include "render/ViewState.h"

namespace cli {

// "z(r,s) at r = 4, s = 0.2: text", "y(r,s): text" for a formula that fails
// for every r and s, or the text alone when no formula gave it. R and S are
// written exactly, so that `eval` at the same values repeats the failure.
std::string LocatedMessage(const panel::TRunOutcome& run, const graph3d::TViewState& state);

}  // namespace cli
