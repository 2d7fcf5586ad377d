// SPDX-License-Identifier: GPL-3.0-or-later
#include "vectorfile/VectorFile.h"

#include "imagefile/FileEndings.h"
#include "imagefile/OutputFormats.h"
#include "imagefile/ReplaceFile.h"

namespace vectorfile {

// Chooses PDF or SVG from a path's ending, encodes the whole picture in memory, then hands the
// bytes to the file replacer. An unsuitable ending returns before any encoding, and an encoding
// error returns before the replacer is called, so neither reaches the step that writes. Failures
// travel as text, with empty meaning success.
TEncodedVector EncodePdf(const TVectorPicture& picture, const std::string& scene);
std::string EncodeSvg(const TVectorPicture& picture, const std::string& scene);

std::optional<TVectorFormat> VectorFormatOfName(std::string_view path) {
  const std::optional<imagefile::OutputFormatRow> row = imagefile::OutputFormatOfName(path);
  if (!row || row->kind != imagefile::OutputKind::Vector) return std::nullopt;
  // Any vector row that is not Pdf counts as Svg, so a further vector format in the table would
  // need its own case here.
  return row->format == imagefile::OutputFormat::Pdf ? TVectorFormat::Pdf : TVectorFormat::Svg;
}

std::string VectorEndings() {
  return imagefile::EndingsList(imagefile::EndingsOf(imagefile::OutputKind::Vector));
}

TEncodedVector EncodeVector(const TVectorPicture& picture, TVectorFormat format,
                            const std::string& scene) {
  if (format == TVectorFormat::Pdf) return EncodePdf(picture, scene);
  // EncodeSvg reports no failure, hence the empty error.
  return {EncodeSvg(picture, scene), ""};
}

std::string WriteVectorPicture(const TVectorPicture& picture, const std::string& scene,
                               const std::string& path) {
  const std::optional<TVectorFormat> format = VectorFormatOfName(path);
  if (!format) return "cannot write " + path + ": the name must end in " + VectorEndings();
  const TEncodedVector encoded = EncodeVector(picture, *format, scene);
  if (!encoded.error.empty()) return "cannot write " + path + ": " + encoded.error;
  return imagefile::ReplaceFile(path, [&encoded](int fd) {
    return imagefile::WriteAll(fd, encoded.bytes.data(), encoded.bytes.size());
  });
}

}  // namespace vectorfile
