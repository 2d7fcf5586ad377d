#include "imagefile/PngEncoding.h"

#include <libdeflate.h>

#include <cstdint>
#include <memory>

namespace cli {
namespace {

// Chosen by measurement on the default and the largest surface, which are
// mostly runs of flat or slowly changing colour: the Sub filter and one
// pass of libdeflate's level 1 over the whole picture (bench_png) make
// files a fifth smaller than zlib's level 1 row by row did (43 against
// 53 KB, 83 against 97 KB), in less time.
constexpr int kLevel = 1;
constexpr std::uint8_t kSubFilter = 1;
constexpr std::uint32_t kMaxChunk = 0x7FFFFFFF;  // the longest chunk PNG allows

struct CompressorFree {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  out.insert(out.end(), {static_cast<unsigned char>(value >> 24),
                         static_cast<unsigned char>(value >> 16),
                         static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)});
}

// A chunk whose data were appended after `start` (kept free for the
// length and type): its length in front, its checksum after.
void CloseChunk(std::vector<unsigned char>& out, std::size_t start) {
  const auto length = static_cast<std::uint32_t>(out.size() - start - 8);
  for (int i = 0; i < 4; ++i) out[start + i] = static_cast<unsigned char>(length >> (24 - 8 * i));
  PutBigEndian(out, libdeflate_crc32(0, out.data() + start + 4, length + 4));
}

std::size_t OpenChunk(std::vector<unsigned char>& out, const char type[5]) {
  const std::size_t start = out.size();
  out.insert(out.end(), {0, 0, 0, 0});
  out.insert(out.end(), type, type + 4);
  return start;
}

// Bytes left unwritten when made: these buffers are written or read only
// as far as they are filled, and clearing them first would touch every page
// of them (the deflate's room is as large as the picture, but only its
// first tenth or so is used).
using TBytes = std::unique_ptr<std::uint8_t[]>;

// Each row as the Sub filter gives it, red, green, blue: a byte less the
// byte of the same colour one pixel to the left.
TBytes FilteredRows(const ui::TBitmap& picture) {
  const std::size_t width = picture.Width(), rowBytes = 1 + 3 * width;
  TBytes rows(new std::uint8_t[rowBytes * picture.Height()]);
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* bgr = picture.ScanLine(y);
    std::uint8_t* row = rows.get() + rowBytes * y;
    row[0] = kSubFilter;
    std::uint8_t left[3] = {0, 0, 0};
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint8_t rgb[3] = {bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]};
      for (int c = 0; c < 3; ++c) {
        row[1 + 3 * x + c] = static_cast<std::uint8_t>(rgb[c] - left[c]);
        left[c] = rgb[c];
      }
    }
  }
  return rows;
}

}  // namespace

std::string EncodePng(const ui::TBitmap& picture, const PictureText* text,
                      std::vector<unsigned char>& out) {
  if (picture.Width() <= 0 || picture.Height() <= 0) return "a PNG needs at least one pixel";
  const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
      libdeflate_alloc_compressor(kLevel));
  if (!compressor) return "out of memory";
  const std::size_t size = (1 + 3 * std::size_t(picture.Width())) * picture.Height();
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), size);
  if (bound > kMaxChunk) return "the picture is too large for one PNG";
  const TBytes rows = FilteredRows(picture);
  const TBytes packed(new std::uint8_t[bound]);
  const std::size_t packedSize =
      libdeflate_zlib_compress(compressor.get(), rows.get(), size, packed.get(), bound);
  if (packedSize == 0) return "the pixels cannot be compressed";
  out.reserve(packedSize + (text ? text->key.size() + text->text.size() : 0) + 128);
  out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::size_t chunk = OpenChunk(out, "IHDR");
  PutBigEndian(out, picture.Width());
  PutBigEndian(out, picture.Height());
  out.insert(out.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filters by row, no interlace
  CloseChunk(out, chunk);
  if (text) {  // before the pixels, where a reader finds it without them
    chunk = OpenChunk(out, "iTXt");
    out.insert(out.end(), text->key.begin(), text->key.end());
    out.insert(out.end(), {0, 0, 0, 0, 0});  // uncompressed, no language, no translated key
    out.insert(out.end(), text->text.begin(), text->text.end());
    CloseChunk(out, chunk);
  }
  chunk = OpenChunk(out, "IDAT");
  out.insert(out.end(), packed.get(), packed.get() + packedSize);
  CloseChunk(out, chunk);
  CloseChunk(out, OpenChunk(out, "IEND"));
  return "";
}

}  // namespace cli
