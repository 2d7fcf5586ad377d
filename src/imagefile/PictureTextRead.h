#pragma once
// Reads back the text a PNG carries under a keyword (see PictureText in
// PictureEncoding.h) without decoding its pixels.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// Whether the bytes begin as every PNG file does.
bool HasPngSignature(std::string_view head);

struct PngTextRead {
  std::optional<std::string> text;  // the first text under the key, if any
  std::string error;                // why the PNG could not be read
};

// The text chunks before the pixels of the PNG at `path`; a chunk longer
// than `maxBytes` is passed over unread.
PngTextRead ReadPngText(const std::string& path, std::string_view key, std::size_t maxBytes);

}  // namespace cli
