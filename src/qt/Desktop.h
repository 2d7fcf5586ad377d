#pragma once
// The desktop program: the control panel and the view window as Qt windows.

namespace qt {

// Whether a window system is there to show the windows: an X display that
// answers, a Wayland display, or a Qt platform chosen explicitly.
bool DisplayFound();

// Runs the program until its main window closes; returns the exit code.
// Without a display it says so on stderr and returns 1.
int RunDesktop(int argc, char** argv);

}  // namespace qt
