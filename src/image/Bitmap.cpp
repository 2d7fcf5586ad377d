// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/Bitmap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "image/HugePages.h"

namespace image {

void Prefault(void* start, std::size_t bytes) {
  // Only a block of its own pages gains; a refusal (an older system) changes
  // nothing else.
  constexpr std::uintptr_t kPage = 4096, kWorthIt = 64 * kPage;
  if (bytes < kWorthIt) return;
  const auto begin = (reinterpret_cast<std::uintptr_t>(start) + kPage - 1) & ~(kPage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(kPage - 1);
  if (AdviseHugeBlock(start, bytes)) return;
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

void TBitmap::Resize(int width, int height, const TSpread& spread) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const int stride = (width * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t, TPrefaultingAllocator<std::uint8_t>> bytes(
      static_cast<std::size_t>(stride) * height);
  // Each row white, with the bytes of the row it replaces as far as both go.
  const int keepRows = std::min(height, height_);
  const std::size_t keepBytes = std::min(stride, stride_);
  const auto fill = [&](std::size_t from, std::size_t to) {
    for (std::size_t y = from; y < to; ++y) {
      std::uint8_t* row = bytes.data() + y * stride;
      const std::size_t kept = y < std::size_t(keepRows) ? keepBytes : 0;
      if (kept > 0) std::memcpy(row, ScanLine(static_cast<int>(y)), kept);
      std::memset(row + kept, 255, stride - kept);
    }
  };
  if (!bytes.empty()) {  // else there are no rows, or rows of no bytes
    if (spread) spread(height, fill);
    else fill(0, height);
  }
  bytes_ = std::move(bytes);
  width_ = width;
  height_ = height;
  stride_ = stride;
}

}  // namespace image
