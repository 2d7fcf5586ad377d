// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saves a 24-bit picture (rows of blue, green, red bytes) as a file: PNG,
// BMP or PPM chosen by the file's extension. Every place that saves a
// picture goes through here, so each gets the same safe replacement.

#include <optional>
#include <string>

#include "imagefile/PictureEncoding.h"
#include "image/Bitmap.h"

namespace imagefile {

struct PictureWrite {
  bool written;
  std::string error;  // "cannot write PATH: cause" when not written
};

// Encodes the picture and replaces the file with it as one step (see
// ReplaceFile.h): on any failure the file at `path` is left as it was. A
// name without a known extension is written as PNG; a PNG carries `text`
// and is deflated by `workers` when given (see EncodePicture).
PictureWrite WritePicture(const image::TBitmap& picture, const std::string& path,
                          const std::optional<PictureText>& text = std::nullopt,
                          threads::TWorkers* workers = nullptr);

// Replaces the file at `path` with bytes already encoded; an encoding that
// failed is reported as the write's failure.
PictureWrite WriteEncoded(const EncodedPicture& encoded, const std::string& path);

}  // namespace imagefile
