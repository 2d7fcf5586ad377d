// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/PngEncoding.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "threads/WorkShare.h"

namespace imagefile {
namespace {

// Chosen by measurement on the default and the largest surface, which are
// mostly runs of flat or slowly changing colour: the Sub filter and
// libdeflate's level 1 (bench_png) make files a fifth smaller than zlib's
// level 1 row by row did (43 against 53 KB, 83 against 97 KB), in less
// time.
constexpr int kLevel = 1;
constexpr std::uint8_t kSubFilter = 1;
constexpr std::uint32_t kMaxChunk = 0x7FFFFFFF;  // the longest chunk PNG allows

// A picture of at least this many filtered bytes is deflated by two
// threads, the upper half of its rows by zlib and the lower by libdeflate:
// the default picture encodes in 1.6 against 2.4 ms, in a file a tenth
// larger (bench_png). libdeflate cannot leave a stream open for more to follow,
// zlib can (a sync flush ends its output on a byte, no block marked last),
// and the lower half's deflate stream then continues it. Below, starting
// the thread would cost more than it saves.
constexpr std::size_t kSplitBytes = std::size_t{1} << 18;
// A picture larger than this on a side is deflated in a part for every
// kPartBytes filtered bytes, at most kMostParts, on as many threads as
// there are: at 8192 pixels, two parts left most of the time to the
// encoding.
constexpr int kTwoPartsSide = 1000;
constexpr std::size_t kPartBytes = std::size_t{4} << 20;
constexpr int kMostParts = 64;
// The stream's zlib header: deflate with a 32 KB window, no dictionary,
// the fastest level (informative only); the two bytes are a multiple of 31.
constexpr unsigned char kZlibHeader[2] = {0x78, 0x01};

struct CompressorFree {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  out.insert(out.end(),
             {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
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

std::size_t RowBytes(const image::TBitmap& picture) { return 1 + 3 * std::size_t(picture.Width()); }

// Rows [from, to) as the Sub filter gives them, red, green, blue, from
// `rows` on: a byte less the byte of the same colour one pixel to the left.
void FilterRows(const image::TBitmap& picture, int from, int to, std::uint8_t* rows) {
  const std::size_t width = picture.Width(), rowBytes = RowBytes(picture);
  for (int y = from; y < to; ++y) {
    const std::uint8_t* bgr = picture.ScanLine(y);
    std::uint8_t* row = rows + rowBytes * (y - from);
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
}

// One part of the deflate stream: some rows, filtered and deflated, and
// their Adler-32 checksum.
struct TPackedRows {
  TBytes bytes;
  std::size_t size = 0;
  std::uint32_t adler = 1;
};

// Rows to be followed by more: zlib's level 1 and a sync flush.
TPackedRows PackOpen(const std::uint8_t* rows, std::size_t size) {
  z_stream stream{};
  // Raw deflate, as libdeflate's own level 1 would be set (32 KB window).
  if (deflateInit2(&stream, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::bad_alloc();
  const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, deflateEnd);
  const std::size_t room = deflateBound(&stream, size) + 16;  // and the flush's empty block
  TPackedRows packed{TBytes(new std::uint8_t[room]), 0, libdeflate_adler32(1, rows, size)};
  stream.next_in = const_cast<std::uint8_t*>(rows);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = packed.bytes.get();
  stream.avail_out = static_cast<uInt>(room);
  // All of it in one call; out of room, the flush could be cut short.
  if (deflate(&stream, Z_SYNC_FLUSH) != Z_OK || stream.avail_in != 0 || stream.avail_out == 0)
    return {};
  packed.size = room - stream.avail_out;
  return packed;
}

// The last rows, which end the stream: libdeflate's level 1.
TPackedRows PackLast(const std::uint8_t* rows, std::size_t size) {
  const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
      libdeflate_alloc_compressor(kLevel));
  if (!compressor) throw std::bad_alloc();
  const std::size_t room = libdeflate_deflate_compress_bound(compressor.get(), size);
  TPackedRows packed{TBytes(new std::uint8_t[room]), 0, libdeflate_adler32(1, rows, size)};
  packed.size = libdeflate_deflate_compress(compressor.get(), rows, size, packed.bytes.get(), room);
  return packed;
}

// The parts the rows are deflated in, which the picture alone decides, so
// that the bytes are the same however many threads there are.
int PartsOf(const image::TBitmap& picture, std::size_t size) {
  const int height = picture.Height();
  if (height < 2 || size < kSplitBytes) return 1;
  if (picture.Width() <= kTwoPartsSide && height <= kTwoPartsSide) return 2;
  const auto parts = static_cast<int>(std::min<std::size_t>(size / kPartBytes, kMostParts));
  return std::clamp(parts, 2, height);
}

}  // namespace

std::string EncodePng(const image::TBitmap& picture, const PictureText* text,
                      std::vector<unsigned char>& out, threads::TWorkers* shared) {
  if (picture.Width() <= 0 || picture.Height() <= 0) return "a PNG needs at least one pixel";
  const std::size_t rowBytes = RowBytes(picture), size = rowBytes * picture.Height();
  if (size > kMaxChunk) return "the picture is too large for one PNG";
  // The rows filtered and deflated in parts (see PartsOf): part k takes
  // rows [first[k], first[k + 1]). The parts go to the given workers'
  // threads (already running) when there are two or more, or else to the
  // encoder's own two.
  const int height = picture.Height();
  const int parts = PartsOf(picture, size);
  std::vector<int> first(parts + 1);
  for (int part = 0; part <= parts; ++part)
    first[part] = static_cast<int>(std::int64_t{height} * part / parts);
  int mostRows = 0;
  for (int part = 0; part < parts; ++part) mostRows = std::max(mostRows, first[part + 1] - first[part]);
  std::vector<TPackedRows> packed(parts);
  std::optional<threads::TWorkers> own;
  threads::TWorkers& workers = shared && shared->Threads() >= 2 ? *shared : own.emplace(2);
  // Each thread filters its parts into rows of its own, made once: a fresh
  // block for the whole picture's rows had every page cleared and faulted
  // in (at 8192 pixels, 201 MB).
  std::vector<TBytes> rows(workers.Threads());
  workers.Pieces(parts, workers.ThreadsFor(size, kSplitBytes), [&](int slot, std::size_t piece) {
    const int part = static_cast<int>(piece);
    if (!rows[slot]) rows[slot].reset(new std::uint8_t[rowBytes * mostRows]);
    FilterRows(picture, first[part], first[part + 1], rows[slot].get());
    const std::size_t bytes = rowBytes * (first[part + 1] - first[part]);
    packed[part] = part == parts - 1 ? PackLast(rows[slot].get(), bytes)
                                     : PackOpen(rows[slot].get(), bytes);
  });
  std::size_t packedSize = sizeof kZlibHeader + 4;
  for (int part = 0; part < parts; ++part) {
    if (packed[part].size == 0) return "the pixels cannot be compressed";
    packedSize += packed[part].size;
  }
  if (packedSize > kMaxChunk) return "the picture is too large for one PNG";
  std::uint32_t adler = packed[0].adler;
  for (int part = 1; part < parts; ++part)
    adler = static_cast<std::uint32_t>(adler32_combine(
        adler, packed[part].adler,
        static_cast<z_off_t>(rowBytes * (first[part + 1] - first[part]))));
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
  out.insert(out.end(), std::begin(kZlibHeader), std::end(kZlibHeader));
  for (int part = 0; part < parts; ++part)
    out.insert(out.end(), packed[part].bytes.get(), packed[part].bytes.get() + packed[part].size);
  PutBigEndian(out, adler);
  CloseChunk(out, chunk);
  CloseChunk(out, OpenChunk(out, "IEND"));
  return "";
}

}  // namespace imagefile
