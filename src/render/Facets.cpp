/*
 * Two constant-initialised static arrays, each starting on a huge page boundary.
 */
#include "render/Facets.h"

#include "render/LargeArrays.h"

namespace panel {

alignas(kHugePage) constinit TFacetGrid Facets{};
alignas(kHugePage) constinit TFacet DrawList[kDrawListSize]{};

}  // namespace panel
