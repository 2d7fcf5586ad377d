// SPDX-License-Identifier: GPL-3.0-or-later
#include "vectorfile/VectorFile.h"

#include <array>

#include "imagefile/FileEndings.h"
#include "imagefile/ReplaceFile.h"

namespace vectorfile {

TEncodedVector EncodePdf(const TVectorPicture& picture, const std::string& scene);
std::string EncodeSvg(const TVectorPicture& picture, const std::string& scene);

namespace {

struct TFormatRow {
  std::string_view ending;
  TVectorFormat format;
};
constexpr std::array<TFormatRow, 2> kFormats{{{".pdf", TVectorFormat::Pdf},
                                              {".svg", TVectorFormat::Svg}}};

}  // namespace

std::optional<TVectorFormat> VectorFormatOfName(std::string_view path) {
  const std::string ending = imagefile::NameEnding(path);
  for (const TFormatRow& row : kFormats)
    if (row.ending == ending) return row.format;
  return std::nullopt;
}

std::string VectorEndings() {
  std::array<std::string_view, kFormats.size()> endings;
  for (std::size_t k = 0; k < kFormats.size(); ++k) endings[k] = kFormats[k].ending;
  return imagefile::EndingsList(endings);
}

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
  return imagefile::ReplaceFile(path, [&encoded](int fd) {
    return imagefile::WriteAll(fd, encoded.bytes.data(), encoded.bytes.size());
  });
}

}  // namespace vectorfile
