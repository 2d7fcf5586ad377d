// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads back the scene a PDF or SVG picture of this program carries: the
// PDF's keywords, a UTF-16 text string in its first object, or the SVG's
// <scene> element in its metadata, both before any shape (see
// vectorfile/PdfEncoding.cpp and SvgEncoding.cpp, which write them).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "imagefile/InputFile.h"

namespace imagefile {

enum class VectorFileKind { Pdf, Svg };

// Which of the two the first bytes begin as; none for another file.
std::optional<VectorFileKind> VectorFileKindOf(std::string_view head);

struct VectorTextRead {
  std::optional<std::string> text;  // the scene, if the file holds one
  std::string error;                // why the file could not be read
};

// The scene of a file of that kind whose first bytes are `head` and whose
// rest follows in `rest`, read no further than a scene of `maxBytes`
// written there can reach. A file another program wrote holds none.
VectorTextRead ReadVectorText(VectorFileKind kind, std::string_view head, InputFile& rest,
                              std::size_t maxBytes);

}  // namespace imagefile
