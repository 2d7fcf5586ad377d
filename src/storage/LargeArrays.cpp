// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/LargeArrays.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace storage {
namespace {

std::uintptr_t RoundUp(std::uintptr_t n) { return (n + kHugePage - 1) & ~(kHugePage - 1); }

// Below this an array is left to small pages, and a block comes from the
// heap: a huge page or a mapping of its own would cost more than it saves.
// A huge page is cleared whole on its first touch: the largest grid's arrays
// (0.8 to 6 MB) gain from them, the default run's (under 300 KB) do not.
constexpr std::size_t kLarge = kHugePage / 4;

// Mappings the runs have given back, kept for the next runs up to a bound.
// Every page of a fresh mapping is cleared by the system at its first
// touch; on the largest grid that cost a tenth of drawing a new view of it,
// which a drag does many times a second. Only mappings backed by huge pages
// from the start are kept, so a kept one's pages serve any such request.
class TKeptMappings {
 public:
  // A kept mapping of `length` bytes, the last given back, or none. Runs
  // of one grid ask for the same lengths each time: they take their
  // mappings back whole.
  void* Take(std::size_t length) {
    const std::lock_guard lock(mutex_);
    for (auto m = kept_.rbegin(); m != kept_.rend(); ++m)
      if (m->second == length) {
        void* const taken = m->first;
        kept_.erase(std::next(m).base());
        bytes_ -= length;
        return taken;
      }
    return nullptr;
  }

  // Moves the pages of kept mappings, the last given back first, over the
  // start of the fresh mapping [data, data + length), as far as they go:
  // pages a run has touched are already cleared and need not be again.
  // Kept lengths and `length` are whole huge pages, so a huge page moves
  // whole. A move the system refuses ends the moving.
  void MoveInto(void* data, std::size_t length) {
    const std::lock_guard lock(mutex_);
    auto* to = static_cast<std::byte*>(data);
    while (length > 0 && !kept_.empty()) {
      auto& [from, kept] = kept_.back();
      const std::size_t moved = std::min(kept, length);
      if (mremap(from, moved, moved, MREMAP_MAYMOVE | MREMAP_FIXED, to) == MAP_FAILED) return;
      to += moved;
      length -= moved;
      bytes_ -= moved;
      from = static_cast<std::byte*>(from) + moved;
      kept -= moved;
      if (kept == 0) kept_.pop_back();
    }
  }

  // Keeps the mapping, or unmaps it when keeping it would pass the bound.
  // Huge pages never touched are worth nothing kept: a mapping touched
  // only in part keeps its touched huge pages, each on its own, the first
  // given back last, so that it is the first taken.
  void Give(void* data, std::size_t length) {
    auto* const start = static_cast<std::byte*>(data);
    std::size_t touched = 0;
    bool whole = true;
    for (std::size_t at = 0; at < length; at += kHugePage) {
      const bool used = Touched(start + at);
      touched += used ? kHugePage : 0;
      whole = whole && used;
    }
    const std::lock_guard lock(mutex_);
    if (bytes_ + touched > kMostKept) {
      munmap(data, length);
    } else if (whole) {
      Keep(data, length);
    } else {
      for (std::size_t at = length; at > 0; at -= kHugePage) {
        std::byte* const page = start + at - kHugePage;
        if (Touched(page)) Keep(page, kHugePage);
        else munmap(page, kHugePage);
      }
    }
  }

  std::size_t Bytes() {
    const std::lock_guard lock(mutex_);
    return bytes_;
  }

 private:
  // Twice what one run on the largest grid takes and gives back.
  static constexpr std::size_t kMostKept = std::size_t{32} << 20;
  // Whether any small page of the huge page at `page` is in memory.
  static bool Touched(std::byte* page) {
    constexpr std::size_t kSmallPage = 4096;
    unsigned char resident[kHugePage / kSmallPage];
    if (mincore(page, kHugePage, resident) != 0) return true;  // unknown: keep it
    for (const unsigned char small : resident)
      if (small & 1) return true;
    return false;
  }

  void Keep(void* data, std::size_t length) {
    kept_.emplace_back(data, length);
    bytes_ += length;
  }

  std::mutex mutex_;
  std::vector<std::pair<void*, std::size_t>> kept_;
  std::size_t bytes_ = 0;
};

TKeptMappings& Kept() {
  static TKeptMappings* const kept = new TKeptMappings;  // outlives every storage
  return *kept;
}

}  // namespace

void AdviseHugePages(void* start, std::size_t bytes) {
  if (bytes < kLarge) return;
  constexpr std::uintptr_t kPage = 4096;
  const auto end = RoundUp(reinterpret_cast<std::uintptr_t>(start) + bytes);
  const auto begin = reinterpret_cast<std::uintptr_t>(start) & ~(kPage - 1);
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

std::size_t KeptStorageBytes() { return Kept().Bytes(); }

std::size_t LargeStorageBytes(std::size_t bytes) { return bytes < kLarge ? bytes : RoundUp(bytes); }

TLargeStorage::TLargeStorage(std::size_t bytes, bool advise) {
  if (bytes < kLarge) {
    data_ = ::operator new(bytes);
    return;
  }
  const std::size_t length = RoundUp(bytes);
  if (advise) {
    data_ = Kept().Take(length);
    mapped_ = length;
    advised_ = true;
    if (data_) return;
  }
  // A huge page more than needed, so that a start on a huge page lies
  // within; the unaligned ends are given back.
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
  advised_ = advise;
  if (advise) {
    AdviseHugePages(data_, length);
    Kept().MoveInto(data_, length);
  }
}

TLargeStorage::~TLargeStorage() {
  if (mapped_ == 0) ::operator delete(data_);
  else if (advised_) Kept().Give(data_, mapped_);
  else munmap(data_, mapped_);
}

}  // namespace storage
