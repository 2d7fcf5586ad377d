#pragma once
// Sorting of the painting list by depth key.

#include <cstdint>

namespace panel {

// Sorts DrawList[L..R] ascending by Depth: a quicksort with the middle entry
// as pivot. The order of equal keys is the one its partitioning gives.
void SortFacets(std::int32_t L, std::int32_t R);

}  // namespace panel
