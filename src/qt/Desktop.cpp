#include "qt/Desktop.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "ControlPanel/ControlPanel.h"
#include "qt/QtPresenter.h"

namespace qt {

bool DisplayFound() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

int RunDesktop(int argc, char** argv) {
  // Checked first: without a display Qt aborts the whole program.
  if (!DisplayFound()) {
    std::fputs(
        "tessaline: no display found; set DISPLAY (or WAYLAND_DISPLAY), "
        "or run it under xvfb-run\n",
        stderr);
    return 1;
  }
  QApplication qtApplication(argc, argv);
  QtPresenter presenter;
  ui::TApplication Application(presenter);
  Application.CreateForm(panel::Control_Panel);
  return Application.Run();
}

}  // namespace qt
