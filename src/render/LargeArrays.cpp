#include "render/LargeArrays.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace panel {
namespace {

std::uintptr_t RoundUp(std::uintptr_t n) { return (n + kHugePage - 1) & ~(kHugePage - 1); }

// Below this an array is left to small pages, and a block comes from the
// heap: a huge page or a mapping of its own would cost more than it saves.
// A huge page is cleared whole on its first touch: the largest grid's arrays
// (0.8 to 6 MB) gain from them, the default run's (under 300 KB) do not.
constexpr std::size_t kLarge = kHugePage / 4;

}  // namespace

void AdviseHugePages(void* start, std::size_t bytes) {
  if (bytes < kLarge) return;
  constexpr std::uintptr_t kPage = 4096;
  const auto end = RoundUp(reinterpret_cast<std::uintptr_t>(start) + bytes);
  const auto begin = reinterpret_cast<std::uintptr_t>(start) & ~(kPage - 1);
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

TLargeStorage::TLargeStorage(std::size_t bytes, bool advise) {
  if (bytes < kLarge) {
    data_ = ::operator new(bytes);
    return;
  }
  // A huge page more than needed, so that a start on a huge page lies
  // within; the unaligned ends are given back.
  const std::size_t length = RoundUp(bytes);
  void* mapping = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) throw std::bad_alloc();
  const auto first = reinterpret_cast<std::uintptr_t>(mapping);
  const std::uintptr_t begin = RoundUp(first), end = begin + length;
  if (begin > first) munmap(mapping, begin - first);
  if (first + length + kHugePage > end)
    munmap(reinterpret_cast<void*>(end), first + length + kHugePage - end);
  data_ = reinterpret_cast<void*>(begin);
  mapped_ = length;
  if (advise) AdviseHugePages(data_, length);
}

TLargeStorage::~TLargeStorage() {
  if (mapped_ != 0) munmap(data_, mapped_);
  else ::operator delete(data_);
}

}  // namespace panel
