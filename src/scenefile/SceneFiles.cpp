#include "scenefile/SceneFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "imagefile/PictureTextRead.h"
#include "imagefile/ReplaceFile.h"
#include "terminal/ShownText.h"

namespace panel {
namespace {

// Up to one byte more than a scene may have, so that a larger file shows.
std::optional<std::string> ReadHead(const std::string& path, std::string& why) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             std::fclose);
  if (!file) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  std::string head(kMaxSceneBytes + 1, '\0');
  head.resize(std::fread(head.data(), 1, head.size(), file.get()));
  if (std::ferror(file.get())) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  if (head.size() > kMaxSceneBytes && !cli::HasPngSignature(head)) {
    // Its size told as it is, not as far as it was read.
    struct stat node {};
    const bool sized = fstat(fileno(file.get()), &node) == 0 && S_ISREG(node.st_mode);
    why = SceneSizeProblem(sized ? std::optional<std::uintmax_t>(node.st_size) : std::nullopt);
    return std::nullopt;
  }
  return head;
}

// The scene text a file holds, or why there is none.
std::optional<std::string> SceneTextOf(const std::string& path, std::string& why) {
  std::optional<std::string> head = ReadHead(path, why);
  if (!head || !cli::HasPngSignature(*head)) return head;
  cli::PngTextRead png = cli::ReadPngText(path, kScenePictureKey, kMaxSceneBytes);
  if (!png.error.empty()) {
    why = "not a PNG this program reads: " + png.error;
    return std::nullopt;
  }
  if (!png.text) why = "the picture holds no Tessaline scene";
  return png.text;
}

}  // namespace

cli::PictureText ScenePictureText(const TPanelTexts& texts, const TDrawOptions& options) {
  return {kScenePictureKey, WriteScene(texts, options)};
}

TSceneRead OpenScene(const std::string& path) {
  const std::string where = "cannot open scene " + cli::Shown(path) + ": ";
  std::string why;
  const std::optional<std::string> text = SceneTextOf(path, why);
  TSceneRead read;
  if (!text) {
    read.texts = DefaultTexts();
    read.error = where + why;
    return read;
  }
  read = ReadScene(*text);
  if (!read.read) read.error = where + read.error;
  for (std::string& warning : read.warnings) warning = cli::Shown(path) + ": " + warning;
  return read;
}

std::string SaveScene(const TPanelTexts& texts, const TDrawOptions& options,
                      const std::string& path) {
  const std::string scene = WriteScene(texts, options);
  if (scene.size() > kMaxSceneBytes)  // it could not be opened again
    return "cannot write " + cli::Shown(path) + ": the scene takes " +
           std::to_string(scene.size()) + " bytes; a scene file holds at most " +
           std::to_string(kMaxSceneBytes / 1024) + " KB";
  return cli::ReplaceFile(path, [&](int fd) { return cli::WriteAll(fd, scene.data(), scene.size()); });
}

}  // namespace panel
