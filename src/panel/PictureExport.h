// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the panel exports of the picture on screen: the scene it was painted
// from, which a saved PNG carries and a mesh export samples again, whether
// there is a painted picture to export at all, and the names each save
// dialog proposes.

#include <string>

#include "image/Bitmap.h"
#include "scene/DrawOptions.h"
#include "scene/Fields.h"

namespace panel {

class TPictureExport {
 public:
  // A run painted the picture on screen from these, or (`painted` false)
  // the picture shows no painted surface.
  void Shown(bool painted, const scene::TPanelTexts& texts, const scene::TDrawOptions& options);
  bool Offered() const { return offered_; }
  const scene::TPanelTexts& Texts() const { return texts_; }
  const scene::TDrawOptions& Options() const { return options_; }

  // Why the picture cannot be saved as `path`: an ending that names no
  // picture format, or a scene too large to read back; empty when it can.
  std::string Problem(const std::string& path) const;

  // Writes `picture` to `path`, in the raster format its ending names, a
  // PNG with the scene in it; the failure's text, or empty. A file that
  // cannot be written whole is left as it was.
  std::string Save(const image::TBitmap& picture, const std::string& path) const;

  // What each save dialog proposes: the name and folder used last.
  std::string picture = "surface.png", turntable = "surface.gif", mesh = "surface.glb";

 private:
  bool offered_ = false;
  scene::TPanelTexts texts_;
  scene::TDrawOptions options_;
};

}  // namespace panel
