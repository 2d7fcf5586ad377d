// SPDX-License-Identifier: GPL-3.0-or-later
// Scenes in the desktop program: opening one fills the panel, sets the draw
// options and paints it; saving one writes the panel's texts and options;
// the view window's title names the scene and marks it while the panel
// differs from it.

#include "panel/ControlPanel.h"
#include "imagefile/FileEndings.h"
#include "panel/Draw3D.h"
#include "messages/RunMessage.h"
#include "scenefile/SceneFiles.h"
#include "terminal/ShownText.h"

namespace panel {

using scene::TSceneRead;
using scene::WriteScene;
using scenefile::OpenScene;

void TControl_Panel::OpenScene(const std::string& path) {
  const TSceneRead read = scenefile::OpenScene(path, imagefile::InputKinds::RegularAndReady);
  if (!read.read) {
    Application().ShowError(read.error);
    return;
  }
  ShowTexts(read.texts);
  SetDrawOptions(read.options);
  RememberScene(path);
  scene_.Opened(path, Texts(), options_);
  ShowTitle();
  if (!read.warnings.empty()) {
    std::string text = "The scene was opened without what it holds beyond the panel's fields:";
    for (const std::string& warning : read.warnings) text += "\n" + warning;
    Application().GetPresenter().ShowMessageBox({forms::MessageBox::Kind::Error, "Scene", text});
  }
  Start_Button->Click();
}

void TControl_Panel::OpenSceneFile(forms::TControl*) {
  const std::optional<std::string> path = Application().GetPresenter().AskOpenName(scene_.Path());
  if (path) OpenScene(*path);
}

void TControl_Panel::SaveScene(forms::TControl* sender) {
  if (scene_.File().empty()) return SaveSceneAs(sender);
  WriteSceneFile(scene_.File());
}

void TControl_Panel::SaveSceneAs(forms::TControl*) {
  const std::optional<std::string> path =
      Application().GetPresenter().AskSaveName(scene_.Proposed());
  if (!path) return;
  scene_.Propose(*path);
  WriteSceneFile(*path);
}

void TControl_Panel::WriteSceneFile(const std::string& path) {
  const std::string failure = scenefile::SaveScene(Texts(), options_, path);
  if (!failure.empty()) {
    Application().ShowError(failure);
    return;
  }
  scene_.Saved(path, Texts(), options_);
  RememberScene(path);
  ShowTitle();
}

// The view window's title: the scene's name, marked while the panel differs
// from it, then the program's, then how many facets the last run left out.
void TControl_Panel::ShowTitle() {
  if (!draw3D_) return;
  std::string title = scene_.Title(Texts(), options_) + "Tessaline";
  if (Run.holes > 0)
    title += " \xE2\x80\x94 " + std::to_string(Run.holes) + " facets left out; first " +
             messages::FirstHoleText(Run);
  draw3D_->SetCaption(title);
}

}  // namespace panel
