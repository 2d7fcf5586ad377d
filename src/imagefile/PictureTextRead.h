// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads back the text a PNG carries under a keyword (see PictureText in
// PictureEncoding.h) without decoding its pixels.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "imagefile/InputFile.h"

namespace imagefile {

// Whether the bytes begin as every PNG file does.
bool HasPngSignature(std::string_view head);

struct PngTextRead {
  std::optional<std::string> text;  // the first text under the key, if any
  std::string error;                // why the PNG could not be read
};

// How much of a PNG is read at most before its pixels: the chunks there
// besides the text are small in any picture.
inline constexpr std::size_t kMaxPngHeadBytes = 1024 * 1024;

// The text chunks before the pixels of a PNG whose first bytes are `head`
// and whose rest follows in `rest`. libpng itself refuses a chunk longer
// than `maxBytes` and a little room for its keyword before it sets anything
// aside for it, and the read ends after kMaxPngHeadBytes; a text under the
// key that is within that room but longer than `maxBytes` is passed over.
PngTextRead ReadPngText(std::string_view head, InputFile& rest, std::string_view key,
                        std::size_t maxBytes);

}  // namespace imagefile
