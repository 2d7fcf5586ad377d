#pragma once
// Where the message that stopped a Start run came from: which formula, and
// at which r and s when it failed at a point of the grid.

#include <string>
#include <string_view>

#include "ControlPanel/StartRun.h"
#include "Graph3d_2005/Draw3D.h"

namespace cli {

struct MessageOrigin {
  std::string formula;   // "x(r,s)", "y(r,s)", "z(r,s)", or empty: not a formula's
  bool atPoint = false;  // failed at the r and s below, not for every r and s
  double r = 0, s = 0;
};

// Finds the formula that gave `text` after the run stopped: a formula that
// does not compile is found by compiling the three again in the run's
// order; one that failed while sampling is found by evaluating the three
// again in that order at the R and S the view still holds. The engine is
// deterministic, so the first one to fail with the same text is the one.
MessageOrigin FindMessageOrigin(const panel::StartRun& run, graph3d::TDraw3D& view,
                                const std::string& text);

// "z(r,s) at r = 4, s = 0.2: text", "y(r,s): text", or the text alone when
// `formula` is empty. R and S are written exactly, so that `eval` at the
// same values repeats the failure.
std::string WithOrigin(std::string_view formula, bool atPoint, double r, double s,
                       std::string_view text);

}  // namespace cli
