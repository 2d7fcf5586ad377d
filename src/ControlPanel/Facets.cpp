/*
 * Defines the statically allocated facet grid and painting list, both starting zeroed.
 */
#include "ControlPanel/Facets.h"

#include "ControlPanel/LargeArrays.h"

namespace panel {

alignas(kHugePage) constinit TFacetGrid Facets{};
alignas(kHugePage) constinit TFacet DrawList[kDrawListSize]{};

}  // namespace panel
