// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/PictureExport.h"

#include <new>
#include <optional>

#include "imagefile/FileEndings.h"
#include "imagefile/OutputFormats.h"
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

std::string TPictureExport::Problem(const std::string& path) const {
  // Only a name whose ending says a format the writers have: a .jpg must
  // not get PNG bytes under its name.
  const std::optional<imagefile::OutputFormatRow> row = imagefile::OutputFormatOfName(path);
  if (!row || row->dialog != imagefile::OutputDialog::SavePicture)
    return "cannot save the picture as " + path + ": the name must end in " +
           imagefile::EndingsList(imagefile::EndingsOf(imagefile::OutputDialog::SavePicture));
  // A picture whose scene could not be opened again is not written at all.
  return scenefile::PictureSceneProblem(scenefile::ScenePictureText(texts_, options_), path);
}

std::string TPictureExport::Save(const image::TBitmap& shown, const std::string& path) const {
  if (std::string problem = Problem(path); !problem.empty()) return problem;
  imagefile::PictureWrite write;
  try {
    write = imagefile::WritePicture(shown, path, scenefile::ScenePictureText(texts_, options_));
  } catch (const std::bad_alloc&) {  // the file is left as it was
    write = {false, "cannot write " + path + ": out of memory"};
  }
  return write.written ? "" : write.error;
}

}  // namespace panel
