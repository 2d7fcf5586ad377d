// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/Desktop.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "panel/ControlPanel.h"
#include "panel/Draw3D.h"
#include "terminal/ShownText.h"
#include "qt/KeptState.h"
#include "qt/PlatformChoice.h"
#include "qt/QtPresenter.h"

namespace qt {

int RunDesktop(int argc, char** argv) {
  // Checked first: without a platform that can start Qt aborts the program.
  const PlatformChoice choice = ChoosePlatform();
  if (!choice.platform.empty()) setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
  if (!choice.problem.empty()) {
    std::fprintf(stderr, "tessaline: %s\n", terminal::Shown(choice.problem).c_str());
    return 1;
  }
  // A scene to open is the one argument; Qt is given none to read.
  const std::optional<std::string> scene = argc == 2 ? std::optional<std::string>(argv[1])
                                                     : std::nullopt;
  int qtArgc = 1;
  QApplication qtApplication(qtArgc, argv);
  QtPresenter presenter;
  forms::TApplication Application(presenter);
  Application.CreateForm(panel::Control_Panel);
  panel::TControl_Panel& controlPanel = *panel::Control_Panel;
  forms::TForm& view = *panel::Draw3D;
  // Read even when a scene is opened instead, so that a file there which
  // cannot be read is told and left as it is.
  const StartState start = ReadStartState(controlPanel);
  controlPanel.OnLeave = [&] { KeepState(start, controlPanel, view); };
  if (scene)
    Application.Post([&] { controlPanel.OpenScene(*scene); });
  else
    Application.Post([&] { Restore(start, controlPanel, view); });
  const int status = Application.Run();
  KeepState(start, controlPanel, view);  // the view window was closed
  return status;
}

}  // namespace qt
