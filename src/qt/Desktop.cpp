#include "qt/Desktop.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "panel/ControlPanel.h"
#include "terminal/ShownText.h"
#include "qt/PlatformChoice.h"
#include "qt/QtPresenter.h"

namespace qt {

int RunDesktop(int argc, char** argv) {
  // Checked first: without a platform that can start Qt aborts the program.
  const PlatformChoice choice = ChoosePlatform();
  if (!choice.platform.empty()) setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
  if (!choice.problem.empty()) {
    std::fprintf(stderr, "tessaline: %s\n", cli::Shown(choice.problem).c_str());
    return 1;
  }
  QApplication qtApplication(argc, argv);
  QtPresenter presenter;
  ui::TApplication Application(presenter);
  Application.CreateForm(panel::Control_Panel);
  return Application.Run();
}

}  // namespace qt
