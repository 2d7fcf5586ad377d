// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's state in the configuration folder (see LastState.h and
// RecentScenes.h): read at the start, each problem told once on stderr,
// and kept at the end, but never over a file that could not be read.

#include "panel/ControlPanel.h"
#include "scenefile/LastState.h"

namespace qt {

// What the start found in the folder.
struct StartState {
  scenefile::TLastStateRead last;
  bool recentUnread = false;  // a recent list there that could not be read is left as it is
};

// Reads the last state and the recent list, saying on stderr what could
// not be read, and gives the panel its recent list.
StartState ReadStartState(panel::TControl_Panel& panel);

// Puts the last state back into both windows, each place moved and cut to
// lie within the screens, and paints it.
void Restore(const StartState& start, panel::TControl_Panel& panel, forms::TForm& view);

// Keeps the panel's texts and draw options and both windows' places; a
// failure is told on stderr and loses nothing else.
void KeepState(const StartState& start, const panel::TControl_Panel& panel, const forms::TForm& view);

// `place` moved and cut to lie within the rectangle left, top, width,
// height of the screen it is on (or the first).
scenefile::TWindowPlace WithinScreens(const scenefile::TWindowPlace& place);

}  // namespace qt
