#include "ControlPanel/Facets.h"

#include <sys/mman.h>

#include <cstdint>

namespace panel {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}  // namespace

// Each array starts on a huge page, so that all of it can be backed by them.
alignas(kHugePage) constinit TFacetGrid Facets{};
alignas(kHugePage) constinit TFacet DrawList[kDrawListSize]{};

namespace {

// Asks the kernel to back an array with huge pages, up to the end of the
// huge page it ends in. A large run touches all 12 MB of the two arrays,
// and a fault for each 4 KB page cost a fifth of its time; a refusal
// changes nothing else.
void AdviseHugePages(void* start, std::size_t bytes) {
  const auto begin = reinterpret_cast<std::uintptr_t>(start);
  const auto end = (begin + bytes + kHugePage - 1) & ~(kHugePage - 1);
  madvise(start, end - begin, MADV_HUGEPAGE);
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
