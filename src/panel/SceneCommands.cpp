// Scenes in the desktop program: opening one fills the panel and paints it.

#include "panel/ControlPanel.h"
#include "scenefile/SceneFiles.h"

namespace panel {

void TControl_Panel::OpenScene(const std::string& path) {
  const TSceneRead read = panel::OpenScene(path);
  if (!read.read) {
    Application().ShowError(read.error);
    return;
  }
  for (int f = 0; f < field::kCount; ++f)
    if (f != field::EditY2) edits_[f]->SetText(read.texts[f]);
  SetY2(this);
  if (!read.warnings.empty()) {
    std::string text = "The scene was opened without what it holds beyond the panel's fields:";
    for (const std::string& warning : read.warnings) text += "\n" + warning;
    Application().GetPresenter().ShowMessageBox({ui::MessageBox::Kind::Error, "Scene", text});
  }
  Start_Button->Click();
}

}  // namespace panel
