#include "qt/Desktop.h"

#include <QApplication>
#include <xcb/xcb.h>
#include <cstdio>
#include <cstdlib>

#include "ControlPanel/ControlPanel.h"
#include "qt/QtPresenter.h"

namespace qt {

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Qt aborts when the X display it is given does not answer, so ask first.
bool XDisplayAnswers() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

}  // namespace

bool DisplayFound() {
  if (IsSet("QT_QPA_PLATFORM") || IsSet("WAYLAND_DISPLAY")) return true;
  return IsSet("DISPLAY") && XDisplayAnswers();
}

int RunDesktop(int argc, char** argv) {
  // Checked first: without a display Qt aborts the whole program.
  if (!DisplayFound()) {
    if (IsSet("DISPLAY"))
      std::fprintf(stderr, "tessaline: the display '%s' does not answer\n", std::getenv("DISPLAY"));
    else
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
