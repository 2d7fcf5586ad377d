#include "qt/Desktop.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "panel/ControlPanel.h"
#include "panel/Draw3D.h"
#include "scenefile/LastState.h"
#include "scenefile/RecentScenes.h"
#include "terminal/ShownText.h"
#include "qt/PlatformChoice.h"
#include "qt/QtPresenter.h"

namespace qt {
namespace {

panel::TWindowPlace PlaceOf(const ui::TForm& form) {
  return {form.Left(), form.Top(), form.Width(), form.Height()};
}

void Place(ui::TForm& form, const std::optional<panel::TWindowPlace>& place) {
  if (place) form.SetBounds((*place)[0], (*place)[1], (*place)[2], (*place)[3]);
}

// The panel's texts and draw options and both windows' places, kept for the next start; a
// failure is told on stderr and loses nothing else.
void KeepState(const panel::TControl_Panel& panel, const ui::TForm& view) {
  const std::string failure = panel::KeepLastState(
      {panel.Texts(), panel.DrawOptions(), PlaceOf(panel), PlaceOf(view),
       panel.FitsNewSurfaces()});
  if (!failure.empty())
    std::fprintf(stderr, "tessaline: the last state was not kept: %s\n",
                 cli::Shown(failure).c_str());
}

// The last state back, painted; a start with a scene opens that instead.
void Restore(panel::TControl_Panel& panel, ui::TForm& view) {
  const std::optional<panel::TLastState> last = panel::ReadLastState();
  if (!last) return;
  Place(panel, last->panel);
  Place(view, last->view);
  panel.SetFitNewSurfaces(last->fitNewSurfaces);
  panel.BeginWith(last->texts, last->options);
}

}  // namespace

int RunDesktop(int argc, char** argv) {
  // Checked first: without a platform that can start Qt aborts the program.
  const PlatformChoice choice = ChoosePlatform();
  if (!choice.platform.empty()) setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
  if (!choice.problem.empty()) {
    std::fprintf(stderr, "tessaline: %s\n", cli::Shown(choice.problem).c_str());
    return 1;
  }
  // A scene to open is the one argument; Qt is given none to read.
  const std::optional<std::string> scene = argc == 2 ? std::optional<std::string>(argv[1])
                                                     : std::nullopt;
  int qtArgc = 1;
  QApplication qtApplication(qtArgc, argv);
  QtPresenter presenter;
  ui::TApplication Application(presenter);
  Application.CreateForm(panel::Control_Panel);
  panel::TControl_Panel& controlPanel = *panel::Control_Panel;
  ui::TForm& view = *graph3d::Draw3D;
  controlPanel.OnLeave = [&] { KeepState(controlPanel, view); };
  controlPanel.SetRecentScenes(panel::ReadRecentScenes());
  controlPanel.OnRecentScenes = [](const panel::TRecentScenes& list) {
    const std::string failure = panel::KeepRecentScenes(list);
    if (!failure.empty())
      std::fprintf(stderr, "tessaline: the recent scenes were not kept: %s\n",
                   cli::Shown(failure).c_str());
  };
  if (scene)
    Application.Post([&] { controlPanel.OpenScene(*scene); });
  else
    Application.Post([&] { Restore(controlPanel, view); });
  const int status = Application.Run();
  KeepState(controlPanel, view);  // the view window was closed
  return status;
}

}  // namespace qt
