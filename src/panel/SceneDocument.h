// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's scene document: the scene file or picture it was last opened
// from or saved to, and the texts and draw options that scene holds, so
// that the view window's title can mark the panel's changes since.

#include <string>

#include "scene/DrawOptions.h"
#include "scene/Fields.h"

namespace panel {

class TSceneDocument {
 public:
  // Opened from `path`, a scene file or a Tessaline PNG, holding these.
  void Opened(const std::string& path, const scene::TPanelTexts& texts, const scene::TDrawOptions& options);
  // Written to the scene file `path`.
  void Saved(const std::string& path, const scene::TPanelTexts& texts, const scene::TDrawOptions& options);

  // Where from, empty before the first open or save.
  const std::string& Path() const { return path_; }
  // The .tess file Save scene writes, empty for a picture.
  const std::string& File() const { return file_; }
  // The name Save scene as… proposes: the last scene file's, or the
  // picture's own ending in .tess.
  const std::string& Proposed() const { return proposed_; }
  void Propose(const std::string& path) { proposed_ = path; }

  // The title's part for the scene: "*name — " while the texts and options
  // would write another scene than the one held (compared, not written),
  // "name — " when they would not, empty before the first.
  std::string Title(const scene::TPanelTexts& texts, const scene::TDrawOptions& options) const;

 private:
  std::string path_, file_, proposed_ = "surface.tess";
  scene::TPanelTexts texts_ = scene::DefaultTexts();
  scene::TDrawOptions options_;
};

}  // namespace panel
