#include "imagefile/PictureTextRead.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace cli {
namespace {

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

struct PngFailure {
  char error[128];
};

void OnReadError(png_structp png, png_const_charp text) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->error, sizeof failure->error, "%s", text);
  png_longjmp(png, 1);
}

void OnReadWarning(png_structp, png_const_charp) {}

// The chunks up to the pixels; `found` points into libpng's copy until the
// read struct is destroyed, so the text is copied out by `keep` first. Only
// plain locals here: png_error leaves this function by longjmp.
bool ReadTextChunks(std::FILE* file, const char* key, std::size_t maxBytes, PngFailure& failure,
                    void (*keep)(void*, const char*, std::size_t), void* kept) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnReadError, OnReadWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_chunk_malloc_max(png, maxBytes + 1024);  // room for the keyword and language
  png_set_benign_errors(png, 1);  // a flawed or too large text chunk is passed over
  png_init_io(png, file);
  png_read_info(png, info);
  png_textp texts = nullptr;
  const int count = png_get_text(png, info, &texts, nullptr);
  for (int k = 0; k < count; ++k) {
    if (std::strcmp(texts[k].key, key) != 0) continue;
    const std::size_t length =
        texts[k].compression >= PNG_ITXT_COMPRESSION_NONE ? texts[k].itxt_length
                                                          : texts[k].text_length;
    keep(kept, texts[k].text, length);
    break;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool HasPngSignature(std::string_view head) {
  return head.size() >= sizeof kSignature &&
         std::memcmp(head.data(), kSignature, sizeof kSignature) == 0;
}

PngTextRead ReadPngText(const std::string& path, std::string_view key, std::size_t maxBytes) {
  PngTextRead read;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             std::fclose);
  if (!file) {
    read.error = std::strerror(errno);
    return read;
  }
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
  if (!ReadTextChunks(file.get(), std::string(key).c_str(), maxBytes, failure, keep, &kept)) {
    read.error = failure.error;
    return read;
  }
  if (found) read.text = std::move(text);
  return read;
}

}  // namespace cli
