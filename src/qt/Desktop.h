// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop program: the control panel and the view window as Qt windows.

namespace qt {

// Runs the program until its main window closes; returns the exit code.
// With one argument, a scene file or a Tessaline PNG, the panel opens that
// scene and paints it once the windows are up.
// When no Qt platform can start (see PlatformChoice.h) it says why on
// stderr and returns 1.
int RunDesktop(int argc, char** argv);

}  // namespace qt
