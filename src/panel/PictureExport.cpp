// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/PictureExport.h"

#include <new>

#include "imagefile/PictureFile.h"
#include "scenefile/SceneFiles.h"

namespace panel {

void TPictureExport::Shown(bool painted, const TPanelTexts& texts, const TDrawOptions& options) {
  if (painted) {
    texts_ = texts;
    options_ = options;
  }
  offered_ = painted;
}

std::string TPictureExport::Save(const ui::TBitmap& shown, const std::string& path) const {
  // Only a name whose ending says a format the writer has: a .jpg or .pdf
  // must not get PNG bytes under its name.
  if (!cli::FormatOfName(path))
    return "cannot save the picture as " + path + ": the name must end in one of " +
           std::string(cli::kPictureExtensions);
  const cli::PictureText scene = ScenePictureText(texts_, options_);
  // A PNG whose scene could not be opened again is not written at all.
  if (std::string problem = PictureSceneProblem(scene, path); !problem.empty()) return problem;
  cli::PictureWrite write;
  try {
    write = cli::WritePicture(shown, path, scene);
  } catch (const std::bad_alloc&) {  // the file is left as it was
    write = {false, "cannot write " + path + ": out of memory"};
  }
  return write.written ? "" : write.error;
}

}  // namespace panel
