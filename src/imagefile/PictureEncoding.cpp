#include "imagefile/PictureEncoding.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

namespace cli {
namespace {

constexpr const char* kOutOfMemory = "out of memory";

// What the PNG callbacks share with the encoder. The error text is a fixed
// buffer: the error callback must not allocate, it runs on the way out of
// a failure that may be an exhausted memory.
struct PngSink {
  std::vector<unsigned char>* bytes;
  char error[128];
};

void OnPngError(png_structp png, png_const_charp text) {
  auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
  std::snprintf(sink->error, sizeof sink->error, "%s", text);
  png_longjmp(png, 1);
}

// Warnings (such as a chunk's small flaws) change nothing in the file
// written; they are dropped instead of printed.
void OnPngWarning(png_structp, png_const_charp) {}

void OnPngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  bool stored = true;
  try {
    sink->bytes->insert(sink->bytes->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    stored = false;  // png_error jumps: it is called outside the handler
  }
  if (!stored) png_error(png, kOutOfMemory);
}

void OnPngFlush(png_structp) {}

// Only plain locals here: png_error leaves this function by longjmp.
bool EncodePng(const ui::TBitmap& picture, const PictureText* text, PngSink& sink) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  if (!png) {
    std::snprintf(sink.error, sizeof sink.error, "%s", kOutOfMemory);
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(sink.error, sizeof sink.error, "%s", kOutOfMemory);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, OnPngWrite, OnPngFlush);
  png_set_IHDR(png, info, picture.Width(), picture.Height(), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Chosen by measurement on the default and the largest surface, which are
  // mostly runs of flat or slowly changing colour: the Sub filter at level 1
  // writes them in 3.4 and 5.0 ms, against 4.7 and 8.0 ms at level 3 and 20
  // and 32 ms with libpng's default (level 6, every filter tried per row),
  // in files a fifth to a quarter larger than the default's (53 KB against
  // 44, 97 KB against 77).
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_text chunk{};
  if (text) {  // before the pixels, where a reader finds it without them
    chunk.compression = PNG_ITXT_COMPRESSION_NONE;
    chunk.key = const_cast<png_charp>(text->key.c_str());
    chunk.text = const_cast<png_charp>(text->text.c_str());
    chunk.itxt_length = text->text.size();
    png_set_text(png, info, &chunk, 1);
  }
  png_write_info(png, info);
  png_set_bgr(png);  // the rows hold blue, green, red
  for (int y = 0; y < picture.Height(); ++y)
    png_write_row(png, const_cast<png_bytep>(picture.ScanLine(y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

void PutLittleEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void EncodeBmp(const ui::TBitmap& picture, std::vector<unsigned char>& out) {
  const std::uint32_t rowBytes = static_cast<std::uint32_t>(picture.Width()) * 3;
  const std::uint32_t stride = (rowBytes + 3) / 4 * 4;
  const std::uint32_t imageBytes = stride * static_cast<std::uint32_t>(picture.Height());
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
  PutLittleEndian(out, 3780, 4);  // 96 pixels per inch
  PutLittleEndian(out, 3780, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 0, 4);
  for (int y = picture.Height() - 1; y >= 0; --y) {
    const std::uint8_t* row = picture.ScanLine(y);
    out.insert(out.end(), row, row + rowBytes);
    out.insert(out.end(), stride - rowBytes, 0);
  }
}

void EncodePpm(const ui::TBitmap& picture, std::vector<unsigned char>& out) {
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

std::optional<PictureFormat> FormatOfName(const std::string& path) {
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == "png") return PictureFormat::Png;
  if (ext == "bmp") return PictureFormat::Bmp;
  if (ext == "ppm") return PictureFormat::Ppm;
  return std::nullopt;
}

EncodedPicture EncodePicture(const ui::TBitmap& picture, PictureFormat format,
                             const std::optional<PictureText>& text) {
  EncodedPicture encoded;
  try {
    if (format == PictureFormat::Bmp) {
      EncodeBmp(picture, encoded.bytes);
    } else if (format == PictureFormat::Ppm) {
      EncodePpm(picture, encoded.bytes);
    } else {
      PngSink sink{&encoded.bytes, ""};
      if (!EncodePng(picture, text ? &*text : nullptr, sink)) encoded.error = sink.error;
    }
  } catch (const std::bad_alloc&) {
    encoded.error = kOutOfMemory;
  }
  if (!encoded.error.empty()) encoded.bytes.clear();
  return encoded;
}

}  // namespace cli
