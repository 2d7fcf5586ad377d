// SPDX-License-Identifier: GPL-3.0-or-later
#include "vectorfile/VectorFile.h"

#include "imagefile/FileEndings.h"
#include "imagefile/OutputFormats.h"
#include "imagefile/ReplaceFile.h"

namespace vectorfile {

TEncodedVector EncodePdf(const TVectorPicture& picture, const std::string& scene);
std::string EncodeSvg(const TVectorPicture& picture, const std::string& scene);

std::optional<TVectorFormat> VectorFormatOfName(std::string_view path) {
  const std::optional<cli::OutputFormatRow> row = cli::OutputFormatOfName(path);
  if (!row || row->kind != cli::OutputKind::Vector) return std::nullopt;
  return row->format == cli::OutputFormat::Pdf ? TVectorFormat::Pdf : TVectorFormat::Svg;
}

std::string VectorEndings() { return cli::EndingsList(cli::EndingsOf(cli::OutputKind::Vector)); }

TEncodedVector EncodeVector(const TVectorPicture& picture, TVectorFormat format,
                            const std::string& scene) {
  if (format == TVectorFormat::Pdf) return EncodePdf(picture, scene);
  return {EncodeSvg(picture, scene), ""};
}

std::string WriteVectorPicture(const TVectorPicture& picture, const std::string& scene,
                               const std::string& path) {
  const std::optional<TVectorFormat> format = VectorFormatOfName(path);
  if (!format) return "cannot write " + path + ": the name must end in " + VectorEndings();
  const TEncodedVector encoded = EncodeVector(picture, *format, scene);
  if (!encoded.error.empty()) return "cannot write " + path + ": " + encoded.error;
  return cli::ReplaceFile(path, [&encoded](int fd) {
    return cli::WriteAll(fd, encoded.bytes.data(), encoded.bytes.size());
  });
}

}  // namespace vectorfile
