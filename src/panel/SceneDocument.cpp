// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/SceneDocument.h"

#include "imagefile/FileEndings.h"
#include "scene/SceneText.h"
#include "terminal/ShownText.h"

namespace panel {
namespace {

// Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
// name.
std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

bool IsSceneFileName(const std::string& path) {
  return imagefile::NameEnding(path) == ".tess";
}

// The name a picture's scene is proposed to be saved under: the picture's
// own, in its folder, ending in .tess.
std::string SceneNameFor(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  // A dot counts only after the last slash: "a.b/pic" has no ending and becomes "a.b/pic.tess",
  // not "a.tess".
  const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (extension ? path.substr(0, dot) : path) + ".tess";
}

}  // namespace

void TSceneDocument::Opened(const std::string& path, const scene::TPanelTexts& texts,
                            const scene::TDrawOptions& options) {
  path_ = path;
  // Left empty for a picture, so that SaveScene asks for a name through SaveSceneAs instead of
  // writing the scene over the picture.
  file_ = IsSceneFileName(path) ? path : "";
  proposed_ = file_.empty() ? SceneNameFor(path) : path;
  texts_ = texts;
  options_ = options;
}

void TSceneDocument::Saved(const std::string& path, const scene::TPanelTexts& texts,
                           const scene::TDrawOptions& options) {
  // proposed_ stays as it is: SaveSceneAs proposes the path before it writes.
  path_ = file_ = path;
  texts_ = texts;
  options_ = options;
}

std::string TSceneDocument::Title(const scene::TPanelTexts& texts, const scene::TDrawOptions& options) const {
  if (path_.empty()) return "";
  // Compared with the copies taken at the last open or save, so undoing a change by hand also
  // clears the mark.
  const std::string mark = scene::SameScene(texts, options, texts_, options_) ? "" : "*";
  return mark + terminal::Shown(BaseName(path_)) + " \xE2\x80\x94 ";
}

}  // namespace panel
