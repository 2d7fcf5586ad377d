// Scenes in the desktop program: opening one fills the panel and paints it;
// saving one writes the panel's texts; the view window's title names the
// scene and marks it while the panel differs from it.

#include <algorithm>
#include <cctype>

#include "panel/ControlPanel.h"
#include "panel/Draw3D.h"
#include "scenefile/SceneFiles.h"

namespace panel {

using graph3d::Draw3D;

namespace {

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

bool IsSceneFileName(const std::string& path) {
  std::string name = BaseName(path);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name.size() > 5 && name.ends_with(".tess");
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
  const TSceneRead read = panel::OpenScene(path);
  if (!read.read) {
    Application().ShowError(read.error);
    return;
  }
  ShowTexts(read.texts);
  scenePath_ = path;
  sceneFile_ = IsSceneFileName(path) ? path : "";
  lastScene_ = sceneFile_.empty() ? SceneNameFor(path) : path;
  sceneTexts_ = Texts();
  ShowSceneState();
  if (!read.warnings.empty()) {
    std::string text = "The scene was opened without what it holds beyond the panel's fields:";
    for (const std::string& warning : read.warnings) text += "\n" + warning;
    Application().GetPresenter().ShowMessageBox({ui::MessageBox::Kind::Error, "Scene", text});
  }
  Start_Button->Click();
}

void TControl_Panel::OpenSceneFile(ui::TControl*) {
  const std::optional<std::string> path = Application().GetPresenter().AskOpenName(scenePath_);
  if (path) OpenScene(*path);
}

void TControl_Panel::SaveScene(ui::TControl* sender) {
  if (sceneFile_.empty()) return SaveSceneAs(sender);
  WriteSceneFile(sceneFile_);
}

void TControl_Panel::SaveSceneAs(ui::TControl*) {
  const std::optional<std::string> path = Application().GetPresenter().AskSaveName(lastScene_);
  if (!path) return;
  lastScene_ = *path;
  WriteSceneFile(*path);
}

void TControl_Panel::WriteSceneFile(const std::string& path) {
  const std::string failure = panel::SaveScene(Texts(), path);
  if (!failure.empty()) {
    Application().ShowError(failure);
    return;
  }
  scenePath_ = path;
  sceneFile_ = path;
  sceneTexts_ = Texts();
  ShowSceneState();
}

void TControl_Panel::ShowSceneState() {
  if (scenePath_.empty() || !Draw3D) return;  // the title stays the program's name
  const bool changed = WriteScene(Texts()) != WriteScene(sceneTexts_);
  std::string title = changed ? "*" : "";
  title += BaseName(scenePath_) + " \xE2\x80\x94 Tessaline";
  Draw3D->SetCaption(title);
}

}  // namespace panel
