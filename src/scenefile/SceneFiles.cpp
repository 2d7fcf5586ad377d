// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenefile/SceneFiles.h"

#include "imagefile/OutputFormats.h"
#include "imagefile/PictureTextRead.h"
#include "imagefile/ReplaceFile.h"
#include "imagefile/VectorTextRead.h"
#include "terminal/ShownText.h"

namespace scenefile {

using scene::DefaultTexts;
using scene::ReadScene;
using scene::SceneSizeProblem;
using scene::TDrawOptions;
using scene::TPanelTexts;
using scene::TSceneRead;
using scene::WriteScene;
using scene::kMaxSceneBytes;
namespace {

// The scene text a file holds, or why there is none. The file is opened
// once: a PNG's chunks, a PDF's or SVG's scene, are read on from the bytes
// looked at first, so that a FIFO or a pipe serves as well as a regular
// file.
std::optional<std::string> SceneTextOf(const std::string& path, imagefile::InputKinds kinds,
                                       std::string& why) {
  imagefile::InputFile file(path, kinds);
  std::optional<std::string> head = file.Read(kMaxSceneBytes + 1);  // one more shows a larger file
  if (!head) {
    why = file.Problem();
    return std::nullopt;
  }
  if (const std::optional<imagefile::VectorFileKind> kind = imagefile::VectorFileKindOf(*head)) {
    imagefile::VectorTextRead vector = imagefile::ReadVectorText(*kind, *head, file, kMaxSceneBytes);
    const char* name = *kind == imagefile::VectorFileKind::Pdf ? "a PDF" : "an SVG";
    if (!vector.error.empty()) {
      why = std::string("not ") + name + " this program reads: " + vector.error;
      return std::nullopt;
    }
    if (!vector.text) why = "the picture holds no Tessaline scene";
    return vector.text;
  }
  if (head->size() > kMaxSceneBytes && !imagefile::HasPngSignature(*head)) {
    why = SceneSizeProblem(file.Size());  // its size told as it is, not as far as it was read
    return std::nullopt;
  }
  if (!imagefile::HasPngSignature(*head)) return head;
  imagefile::PngTextRead png = imagefile::ReadPngText(*head, file, kScenePictureKey, kMaxSceneBytes);
  if (!png.error.empty()) {
    why = "not a PNG this program reads: " + png.error;
    return std::nullopt;
  }
  if (!png.text) why = "the picture holds no Tessaline scene";
  return png.text;
}

}  // namespace

imagefile::PictureText ScenePictureText(const TPanelTexts& texts, const TDrawOptions& options) {
  return {kScenePictureKey, WriteScene(texts, options)};
}

TSceneRead OpenScene(const std::string& path, imagefile::InputKinds kinds) {
  const std::string where = "cannot open scene " + terminal::Shown(path) + ": ";
  std::string why;
  const std::optional<std::string> text = SceneTextOf(path, kinds, why);
  TSceneRead read;
  if (!text) {
    read.texts = DefaultTexts();
    read.error = where + why;
    return read;
  }
  read = ReadScene(*text);
  if (!read.read) read.error = where + read.error;
  for (std::string& warning : read.warnings) warning = terminal::Shown(path) + ": " + warning;
  return read;
}

std::string SceneSizeProblem(const std::string& scene, const std::string& target) {
  if (scene.size() <= kMaxSceneBytes) return "";
  return "cannot write " + target + ": the scene takes " + std::to_string(scene.size()) +
         " bytes; a scene file holds at most " + std::to_string(kMaxSceneBytes / 1024) + " KB";
}

std::string PictureSceneProblem(const imagefile::PictureText& scene, const std::string& path) {
  const std::optional<imagefile::OutputFormatRow> row = imagefile::OutputFormatOfName(path);
  if (!row || !row->scene) return "";
  return SceneSizeProblem(scene.text, terminal::Shown(path));
}

std::string SaveScene(const TPanelTexts& texts, const TDrawOptions& options,
                      const std::string& path) {
  const std::string scene = WriteScene(texts, options);
  if (std::string problem = SceneSizeProblem(scene, terminal::Shown(path)); !problem.empty())
    return problem;
  return imagefile::ReplaceFile(path, [&](int fd) { return imagefile::WriteAll(fd, scene.data(), scene.size()); });
}

}  // namespace scenefile
