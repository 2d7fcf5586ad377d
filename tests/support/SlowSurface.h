// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A surface made slow on purpose: the default torus on the largest grid,
// each formula adding four powers of 4000 steps each. A Start of it
// takes about 20 seconds on two cores, long enough to act during it.

#include <string>

#include "panel/ControlPanel.h"

namespace testing_support {

inline std::string Slowed(const std::string& formula) {
  std::string slow;
  for (int term = 0; term < 4; ++term) slow += "1.0000001^4000*0+";
  return slow + formula;
}

inline void TypeSlowSurface(panel::TControl_Panel& panel) {
  panel.EditSegmR->SetText("498");
  panel.EditSegmS->SetText("98");
  for (forms::TEdit* edit : {panel.EditRovX, panel.EditRovY, panel.EditRovZ})
    edit->SetText(Slowed(edit->Text()));
}

}  // namespace testing_support
