// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/Bitmap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace image {

void Prefault(void* start, std::size_t bytes) {
  // Only a block of its own pages gains; a refusal (an older system) changes
  // nothing else.
  constexpr std::uintptr_t kPage = 4096, kWorthIt = 64 * kPage;
  if (bytes < kWorthIt) return;
  const auto begin = (reinterpret_cast<std::uintptr_t>(start) + kPage - 1) & ~(kPage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(kPage - 1);
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

void TBitmap::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const int stride = (width * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t, TPrefaultingAllocator<std::uint8_t>> bytes(
      static_cast<std::size_t>(stride) * height, 255);
  const int keepRows = std::min(height, height_);
  const int keepBytes = std::min(stride, stride_);
  for (int y = 0; y < keepRows; ++y)
    std::memcpy(bytes.data() + static_cast<std::size_t>(y) * stride, ScanLine(y), keepBytes);
  bytes_ = std::move(bytes);
  width_ = width;
  height_ = height;
  stride_ = stride;
}

}  // namespace image
