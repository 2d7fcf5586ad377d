// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Encodes a 24-bit picture (rows of blue, green, red bytes) into the bytes
// of a PNG, BMP or PPM file, in memory, so that nothing reaches a file or
// stdout before the whole picture is ready.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/Bitmap.h"
#include "threads/WorkShare.h"

namespace imagefile {

enum class PictureFormat { Png, Bmp, Ppm };

// The endings a picture file name may end in, for messages: ".png, .bmp,
// .ppm" (OutputFormats.h).
std::string PictureEndings();

// The format a file name's ending asks for, in any letter case; nothing
// for another ending or none.
std::optional<PictureFormat> FormatOfName(const std::string& path);

// A text a PNG carries in an iTXt chunk under its keyword (1 to 79 Latin-1
// characters), uncompressed UTF-8; the other formats have no room for it.
struct PictureText {
  std::string key;
  std::string text;
};

struct EncodedPicture {
  std::vector<unsigned char> bytes;
  std::string error;  // empty when `bytes` hold the whole file
};

// Never prints: a failure is kept as the error. Memory that cannot be had
// throws std::bad_alloc, as everywhere in a run, so that the command line
// reports it in its one way. A PNG is deflated by `workers` when given (see
// EncodePng).
EncodedPicture EncodePicture(const image::TBitmap& picture, PictureFormat format,
                             const std::optional<PictureText>& text = std::nullopt,
                             threads::TWorkers* workers = nullptr);

}  // namespace imagefile
