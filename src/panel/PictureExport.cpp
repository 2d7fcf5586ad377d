// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/PictureExport.h"

#include <new>

#include "imagefile/PictureFile.h"
#include "scenefile/SceneFiles.h"

namespace panel {

void TPictureExport::Shown(bool painted, const scene::TPanelTexts& texts, const scene::TDrawOptions& options) {
  if (painted) {
    texts_ = texts;
    options_ = options;
  }
  offered_ = painted;
}

std::string TPictureExport::Save(const image::TBitmap& shown, const std::string& path) const {
  // Only a name whose ending says a format the writer has: a .jpg or .pdf
  // must not get PNG bytes under its name.
  if (!imagefile::FormatOfName(path))
    return "cannot save the picture as " + path + ": the name must end in one of " +
           std::string(imagefile::kPictureExtensions);
  const imagefile::PictureText scene = scenefile::ScenePictureText(texts_, options_);
  // A PNG whose scene could not be opened again is not written at all.
  if (std::string problem = scenefile::PictureSceneProblem(scene, path); !problem.empty()) return problem;
  imagefile::PictureWrite write;
  try {
    write = imagefile::WritePicture(shown, path, scene);
  } catch (const std::bad_alloc&) {  // the file is left as it was
    write = {false, "cannot write " + path + ": out of memory"};
  }
  return write.written ? "" : write.error;
}

}  // namespace panel
