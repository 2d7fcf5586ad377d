/*
 * Encodes a picture fully in memory and only then replaces the file, so an encoding failure
 * returns before ReplaceFile is called.
 */
#include "cli/PictureFile.h"

#include <cstring>

#include "cli/PictureEncoding.h"
#include "cli/ReplaceFile.h"

namespace cli {

PictureWrite WritePicture(const ui::TBitmap& picture, const std::string& path) {
  // A name from which no format can be told is written as PNG.
  return WriteEncoded(EncodePicture(picture, FormatOfName(path).value_or(PictureFormat::Png)),
                      path);
}

PictureWrite WriteEncoded(const EncodedPicture& encoded, const std::string& path) {
  const auto failed = [&](const std::string& cause) {
    return PictureWrite{false, "cannot write " + path + ": " + cause};
  };
  if (!encoded.error.empty()) return failed(encoded.error);
  const int error = ReplaceFile(path, [&](int fd) {
    return WriteAll(fd, encoded.bytes.data(), encoded.bytes.size());
  });
  // A non-zero result is read as an errno value.
  if (error != 0) return failed(std::strerror(error));
  return {true, ""};
}

}  // namespace cli
