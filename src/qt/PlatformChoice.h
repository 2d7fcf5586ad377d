// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Chooses the Qt platform the desktop starts on, after checking that it
// can start: Qt aborts the whole program when its platform plugin is
// missing or its window system does not answer.

#include <string>

namespace qt {

struct PlatformChoice {
  std::string platform;  // for QT_QPA_PLATFORM; empty when there is a problem
  std::string problem;   // why the desktop cannot start, for the user
};

// QT_QPA_PLATFORM, when set, must name (in its ";"-separated list) a
// platform plugin Qt can load whose window system answers. Otherwise the
// choice is a Wayland display that answers when the session is a Wayland
// one, else an X display that answers, else a Wayland display that answers.
PlatformChoice ChoosePlatform();

}  // namespace qt
