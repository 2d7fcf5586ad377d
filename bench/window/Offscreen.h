// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window benchmarks share: one QApplication on Qt's offscreen
// platform for the whole program, and waiting for the window's events.

#include <QApplication>
#include <QEventLoop>
#include <cstdlib>
#include <functional>

namespace bench_window {

// The program's QApplication, made on first use; `name` is its argv[0].
inline QApplication& OffscreenApp(const char* name) {
  static int argc = 1;
  static char* argv[] = {const_cast<char*>(name), nullptr};
  static auto* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Handles the window's events until `done`.
inline void WaitFor(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

}  // namespace bench_window
