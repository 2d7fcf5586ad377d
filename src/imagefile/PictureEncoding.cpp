// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/PictureEncoding.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "imagefile/OutputFormats.h"
#include "imagefile/PngEncoding.h"

namespace imagefile {
namespace {

// Turns a bitmap into the bytes of a picture file held in memory. FormatOfName picks the format
// from the table of output formats, and EncodePicture sends the bitmap to the matching encoder.
// BMP and PPM are laid out here byte by byte, while PNG is left to EncodePng, the one encoder here
// that can report an error.
void PutLittleEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void EncodeBmp(const image::TBitmap& picture, std::vector<unsigned char>& out) {
  const std::uint32_t rowBytes = static_cast<std::uint32_t>(picture.Width()) * 3;
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) / 4 * 4
  // gives 16, so one zero follows each row.
  const std::uint32_t stride = (rowBytes + 3) / 4 * 4;
  const std::uint32_t imageBytes = stride * static_cast<std::uint32_t>(picture.Height());
  // The pixels start after a 14-byte file header and the 40-byte info header, 54 bytes in all.
  out.reserve(54 + imageBytes);
  out = {'B', 'M'};
  PutLittleEndian(out, 54 + imageBytes, 4);  // file size
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 54, 4);  // offset of the pixels
  PutLittleEndian(out, 40, 4);  // info header size
  PutLittleEndian(out, picture.Width(), 4);
  PutLittleEndian(out, picture.Height(), 4);  // positive: bottom row first
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 24, 2);
  PutLittleEndian(out, 0, 4);  // no compression
  PutLittleEndian(out, imageBytes, 4);
  // The unit is pixels per metre: 96 / 0.0254 is about 3780.
  PutLittleEndian(out, 3780, 4);  // 96 pixels per inch
  PutLittleEndian(out, 3780, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 0, 4);
  for (int y = picture.Height() - 1; y >= 0; --y) {
    const std::uint8_t* row = picture.ScanLine(y);
    // BMP stores blue, green, red as the bitmap does, so a row is copied whole.
    out.insert(out.end(), row, row + rowBytes);
    out.insert(out.end(), stride - rowBytes, 0);
  }
}

// PPM wants red, green, blue from the top row down with no padding, so each pixel's bytes are
// swapped and rows follow each other directly. A 640 by 480 picture has a 15-byte header and
// 921600 bytes of pixels.
void EncodePpm(const image::TBitmap& picture, std::vector<unsigned char>& out) {
  char header[64];
  const int length =
      std::snprintf(header, sizeof header, "P6\n%d %d\n255\n", picture.Width(), picture.Height());
  out.reserve(length + static_cast<std::size_t>(picture.Width()) * picture.Height() * 3);
  out.assign(header, header + length);
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* bgr = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x)
      out.insert(out.end(), {bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]});
  }
}

}  // namespace

// Endings of other kinds, such as ".pdf", give nothing although the table knows them. A Picture
// row that is neither Png nor Bmp comes out as Ppm, so a new picture format needs its own case
// here.
std::optional<PictureFormat> FormatOfName(const std::string& path) {
  const std::optional<OutputFormatRow> row = OutputFormatOfName(path);
  if (!row || row->kind != OutputKind::Picture) return std::nullopt;
  return row->format == OutputFormat::Png   ? PictureFormat::Png
         : row->format == OutputFormat::Bmp ? PictureFormat::Bmp
                                            : PictureFormat::Ppm;
}

std::string PictureEndings() {
  std::string list;
  for (const std::string_view ending : EndingsOf(OutputKind::Picture))
    list += (list.empty() ? "" : ", ") + std::string(ending);
  return list;
}

// `text` and `workers` reach only the PNG encoder; for BMP and PPM they are ignored.
EncodedPicture EncodePicture(const image::TBitmap& picture, PictureFormat format,
                             const std::optional<PictureText>& text, threads::TWorkers* workers) {
  EncodedPicture encoded;
  if (format == PictureFormat::Bmp) {
    EncodeBmp(picture, encoded.bytes);
  } else if (format == PictureFormat::Ppm) {
    EncodePpm(picture, encoded.bytes);
  } else {
    encoded.error = EncodePng(picture, text ? &*text : nullptr, encoded.bytes, workers);
  }
  // Bytes from a failed encoding are dropped, so a caller cannot take part of a file for a whole
  // one.
  if (!encoded.error.empty()) encoded.bytes.clear();
  return encoded;
}

}  // namespace imagefile
