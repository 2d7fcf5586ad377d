#pragma once
// Sorting of the painting list by depth key.

#include <cstdint>

#include "ControlPanel/Facets.h"

namespace panel {

// Sorts list[L..R] ascending by Depth: a quicksort with the middle entry as
// pivot. The order of equal keys is the one its partitioning gives.
void SortFacets(TFacet* list, std::int32_t L, std::int32_t R);

}  // namespace panel
