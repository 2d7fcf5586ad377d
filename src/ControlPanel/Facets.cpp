#include "ControlPanel/Facets.h"

#include <sys/mman.h>

#include <cstdint>

namespace panel {

constinit TFacetGrid Facets{};
constinit TFacet DrawList[kDrawListSize]{};

namespace {

// Asks the kernel to back the 2 MB-aligned part of an array with huge
// pages. A large run touches all 12 MB of the two arrays, and a fault for
// each 4 KB page cost a fifth of its time; a refusal changes nothing else.
void AdviseHugePages(void* start, std::size_t bytes) {
  constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
  const auto begin = (reinterpret_cast<std::uintptr_t>(start) + kHuge - 1) & ~(kHuge - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

void PrepareFacetArrays() {
  static const bool advised = [] {
    AdviseHugePages(Facets, sizeof Facets);
    AdviseHugePages(DrawList, sizeof DrawList);
    return true;
  }();
  (void)advised;
}

}  // namespace panel
