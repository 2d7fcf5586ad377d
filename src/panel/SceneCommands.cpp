// SPDX-License-Identifier: GPL-3.0-or-later
// Scenes in the desktop program: opening one fills the panel, sets the draw
// options and paints it; saving one writes the panel's texts and options;
// the view window's title names the scene and marks it while the panel
// differs from it.

#include <algorithm>
#include <cctype>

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

namespace {

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

bool IsSceneFileName(const std::string& path) {
  return imagefile::NameEnding(path) == ".tess";
}

// The name a picture's scene is proposed to be saved under: the picture's
// own, in its folder, ending in .tess.
std::string SceneNameFor(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (extension ? path.substr(0, dot) : path) + ".tess";
}

}  // namespace

void TControl_Panel::OpenScene(const std::string& path) {
  const TSceneRead read = scenefile::OpenScene(path, imagefile::InputKinds::RegularAndReady);
  if (!read.read) {
    Application().ShowError(read.error);
    return;
  }
  ShowTexts(read.texts);
  SetDrawOptions(read.options);
  RememberScene(path);
  scenePath_ = path;
  sceneFile_ = IsSceneFileName(path) ? path : "";
  lastScene_ = sceneFile_.empty() ? SceneNameFor(path) : path;
  sceneTexts_ = Texts();
  sceneOptions_ = options_;
  ShowTitle();
  if (!read.warnings.empty()) {
    std::string text = "The scene was opened without what it holds beyond the panel's fields:";
    for (const std::string& warning : read.warnings) text += "\n" + warning;
    Application().GetPresenter().ShowMessageBox({forms::MessageBox::Kind::Error, "Scene", text});
  }
  Start_Button->Click();
}

void TControl_Panel::OpenSceneFile(forms::TControl*) {
  const std::optional<std::string> path = Application().GetPresenter().AskOpenName(scenePath_);
  if (path) OpenScene(*path);
}

void TControl_Panel::SaveScene(forms::TControl* sender) {
  if (sceneFile_.empty()) return SaveSceneAs(sender);
  WriteSceneFile(sceneFile_);
}

void TControl_Panel::SaveSceneAs(forms::TControl*) {
  const std::optional<std::string> path = Application().GetPresenter().AskSaveName(lastScene_);
  if (!path) return;
  lastScene_ = *path;
  WriteSceneFile(*path);
}

void TControl_Panel::WriteSceneFile(const std::string& path) {
  const std::string failure = scenefile::SaveScene(Texts(), options_, path);
  if (!failure.empty()) {
    Application().ShowError(failure);
    return;
  }
  scenePath_ = path;
  sceneFile_ = path;
  sceneTexts_ = Texts();
  sceneOptions_ = options_;
  RememberScene(path);
  ShowTitle();
}

// The view window's title: the scene's name, marked while the panel differs
// from it, then the program's, then how many facets the last run left out.
void TControl_Panel::ShowTitle() {
  if (!Draw3D) return;
  std::string title;
  if (!scenePath_.empty()) {
    if (WriteScene(Texts(), options_) != WriteScene(sceneTexts_, sceneOptions_)) title = "*";
    title.append(terminal::Shown(BaseName(scenePath_))).append(" \xE2\x80\x94 ");
  }
  title += "Tessaline";
  if (Run.holes > 0)
    title += " \xE2\x80\x94 " + std::to_string(Run.holes) + " facets left out; first " +
             messages::FirstHoleText(Run);
  Draw3D->SetCaption(title);
}

}  // namespace panel
