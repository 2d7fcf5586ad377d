#pragma once
// The JSON report of one Start run: how it ended and the view state's
// figures at that moment.

#include <ostream>
#include <string>

#include "ControlPanel/StartRun.h"
#include "Graph3d_2005/Draw3D.h"

namespace cli {

struct RunStatus {
  enum class Kind { Ok, Message, Fault };
  Kind kind;
  std::string text;  // the message or fault text; empty when ok
};

void WriteRunReport(std::ostream& out, const RunStatus& status, const panel::StartRun& run,
                    const graph3d::TDraw3D& view);

}  // namespace cli
