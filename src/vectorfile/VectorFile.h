// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Vector pictures on disk: PDF and SVG, chosen by the name's ending, each
// carrying the scene it was painted from.

#include <optional>
#include <string>
#include <string_view>

#include "vectorfile/VectorPicture.h"

namespace vectorfile {

enum class TVectorFormat { Pdf, Svg };

// The format a file name asks for by its ending, in any case; none for
// another ending or a name that is only an ending.
std::optional<TVectorFormat> VectorFormatOfName(std::string_view path);

// The endings for a message: ".pdf or .svg".
std::string VectorEndings();

// PDF: one page of the picture's size (a pixel a point), the background,
// then every shape in painting order as one Gouraud-shaded triangle mesh
// (see PdfEncoding.cpp); the scene in the document's keywords.
// SVG: the same shapes in order, each triangle filled with a linear
// gradient (see SvgEncoding.cpp); the scene in its metadata.
struct TEncodedVector {
  std::string bytes;
  std::string error;  // why it could not be encoded; empty when it was
};
TEncodedVector EncodeVector(const TVectorPicture& picture, TVectorFormat format,
                            const std::string& scene);

// Writes the picture to `path` through the safe writer; the failure text,
// empty on success.
std::string WriteVectorPicture(const TVectorPicture& picture, const std::string& scene,
                               const std::string& path);

}  // namespace vectorfile
