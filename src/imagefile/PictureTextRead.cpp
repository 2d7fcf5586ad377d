// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/PictureTextRead.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "imagefile/PngLibrary.h"

namespace imagefile {
namespace {

// The library, once ReadPngText has found it loaded.
const PngLibrary& Png() {
  std::string error;
  return *LoadPngLibrary(error);
}

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

struct PngFailure {
  char error[128];
};

void OnReadError(png_structp png, png_const_charp text) {
  auto* failure = static_cast<PngFailure*>(Png().png_get_error_ptr(png));
  std::snprintf(failure->error, sizeof failure->error, "%s", text);
  Png().png_longjmp(png, 1);
}

void OnReadWarning(png_structp, png_const_charp) {}

// Where libpng's bytes come from: the head already read, then the file.
struct Source {
  std::string_view head;
  InputFile* rest;
  std::size_t given = 0;  // bytes handed to libpng so far
};

void ReadFromSource(png_structp png, png_bytep to, png_size_t length) {
  auto* source = static_cast<Source*>(Png().png_get_io_ptr(png));
  if (length > kMaxPngHeadBytes - source->given)
    Png().png_error(png, "more than 1 MB before the pixels");
  const std::size_t fromHead =
      source->given < source->head.size() ? std::min(length, source->head.size() - source->given) : 0;
  std::memcpy(to, source->head.data() + source->given, fromHead);
  source->given += fromHead;
  if (fromHead == length) return;
  const long got = source->rest->ReadInto(reinterpret_cast<char*>(to) + fromHead, length - fromHead);
  if (got < 0) Png().png_error(png, "the file could not be read");
  source->given += static_cast<std::size_t>(got);
  if (static_cast<std::size_t>(got) < length - fromHead) Png().png_error(png, "Read Error");
}

// The chunks up to the pixels; `found` points into libpng's copy until the
// read struct is destroyed, so the text is copied out by `keep` first. Only
// plain locals here: png_error leaves this function by longjmp.
bool ReadTextChunks(Source& source, const char* key, std::size_t maxBytes, PngFailure& failure,
                    void (*keep)(void*, const char*, std::size_t), void* kept) {
  png_structp png =
      Png().png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnReadError, OnReadWarning);
  if (!png) return false;
  png_infop info = Png().png_create_info_struct(png);
  if (!info) {
    Png().png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(*Png().png_set_longjmp_fn(png, longjmp, sizeof(jmp_buf)))) {
    Png().png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // A chunk over the cap ends the read before anything is made for it:
  // libpng only warns of it while its benign errors are warnings, and then
  // makes room for whatever length the chunk claims.
  Png().png_set_chunk_malloc_max(png, maxBytes + 1024);  // room for the keyword and language
  Png().png_set_benign_errors(png, 0);
  Png().png_set_read_fn(png, &source, ReadFromSource);
  Png().png_read_info(png, info);
  png_textp texts = nullptr;
  const int count = Png().png_get_text(png, info, &texts, nullptr);
  for (int k = 0; k < count; ++k) {
    if (std::strcmp(texts[k].key, key) != 0) continue;
    const std::size_t length =
        texts[k].compression >= PNG_ITXT_COMPRESSION_NONE ? texts[k].itxt_length
                                                          : texts[k].text_length;
    keep(kept, texts[k].text, length);
    break;
  }
  Png().png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool HasPngSignature(std::string_view head) {
  return head.size() >= sizeof kSignature &&
         std::memcmp(head.data(), kSignature, sizeof kSignature) == 0;
}

PngTextRead ReadPngText(std::string_view head, InputFile& rest, std::string_view key,
                        std::size_t maxBytes) {
  PngTextRead read;
  if (!LoadPngLibrary(read.error)) return read;
  Source source{head, &rest};
  PngFailure failure{"out of memory"};
  // The text is copied out into a buffer made before libpng runs, so that
  // no allocation of ours can fail between its setjmp and its longjmp.
  std::string text;
  bool found = false;
  text.reserve(maxBytes);
  struct Kept {
    std::string* text;
    bool* found;
    std::size_t max;
  } kept{&text, &found, maxBytes};
  const auto keep = [](void* to, const char* data, std::size_t length) {
    auto* k = static_cast<Kept*>(to);
    if (length > k->max) return;
    k->text->assign(data, length);  // within the reserved room: no allocation
    *k->found = true;
  };
  if (!ReadTextChunks(source, std::string(key).c_str(), maxBytes, failure, keep, &kept)) {
    rest.Explain();
    read.error = rest.Problem().empty() ? failure.error : rest.Problem();
    return read;
  }
  if (found) read.text = std::move(text);
  return read;
}

}  // namespace imagefile
