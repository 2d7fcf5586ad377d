// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace image {

// Advises only the whole pages inside the block, since madvise needs an aligned start and the end
// pages may be shared with neighbours.
bool AdviseHugeBlock(void* start, std::size_t bytes) {
  if (bytes < kHugeBlock) return false;
  constexpr std::uintptr_t kPage = 4096;
  // Rounds up: 4097 becomes 8192, while 8192 stays.
  const auto begin = (reinterpret_cast<std::uintptr_t>(start) + kPage - 1) & ~(kPage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(kPage - 1);
  return madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE) == 0;
}

}  // namespace image
