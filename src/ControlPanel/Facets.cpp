#include "ControlPanel/Facets.h"

#include "ControlPanel/LargeArrays.h"

namespace panel {

// Each array starts on a huge page, so that all of it can be backed by them.
alignas(kHugePage) constinit TFacetGrid Facets{};
alignas(kHugePage) constinit TFacet DrawList[kDrawListSize]{};

void PrepareFacetArrays() {
  static const bool advised = [] {
    AdviseHugePages(Facets, sizeof Facets);
    AdviseHugePages(DrawList, sizeof DrawList);
    return true;
  }();
  (void)advised;
}

}  // namespace panel
