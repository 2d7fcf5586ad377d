// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/PictureFile.h"

#include "imagefile/ReplaceFile.h"

namespace imagefile {
namespace {

// Encodes a picture fully in memory and only then has ReplaceFile write the bytes, through a
// callback that gets the open descriptor. An encoding error is returned from that callback, so it
// takes the same way back to the caller as a failed write.
std::string WriteBytes(int fd, const EncodedPicture& encoded) {
  if (!encoded.error.empty()) return encoded.error;
  return WriteAll(fd, encoded.bytes.data(), encoded.bytes.size());
}

EncodedPicture Encoded(const image::TBitmap& picture, const std::string& path,
                       const std::optional<PictureText>& text, threads::TWorkers* workers) {
  return EncodePicture(picture, FormatOfName(path).value_or(PictureFormat::Png), text, workers);
}

// An empty error is what counts as written, so the flag and the text cannot disagree.
PictureWrite Written(const std::string& error) { return {error.empty(), error}; }

}  // namespace

PictureWrite WritePicture(const image::TBitmap& picture, const std::string& path,
                          const std::optional<PictureText>& text, threads::TWorkers* workers) {
  return WriteEncoded(Encoded(picture, path, text, workers), path);
}

PictureWrite WriteEncoded(const EncodedPicture& encoded, const std::string& path) {
  return Written(ReplaceFile(path, [&](int fd) { return WriteBytes(fd, encoded); }));
}

}  // namespace imagefile
