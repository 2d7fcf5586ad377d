#pragma once
// Sorting of the painting list by depth key.

#include <cstdint>
#include <utility>

namespace panel {

// Sorts list[L..R] ascending by Depth: a quicksort with the middle entry as
// pivot. The order of equal keys is the one its partitioning gives. The
// order depends only on the keys, so entries of any kind that carry the
// same keys come out in the same order: the painting sorts small records
// of a key and an entry number rather than whole entries.
template <class Entry>
void SortFacets(Entry* list, std::int32_t L, std::int32_t R) {
  // The two parts of a partition are disjoint, so sorting the smaller one
  // by recursion and the larger one in this loop gives the same order as
  // sorting them in turn, with the recursion depth bounded by log2 N.
  while (L < R) {
    const double pivot = list[L + (R - L) / 2].Depth;
    std::int32_t i = L, j = R;
    do {
      while (list[i].Depth < pivot) ++i;
      while (list[j].Depth > pivot) --j;
      if (i <= j) {
        std::swap(list[i], list[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - L < R - i) {
      if (L < j) SortFacets(list, L, j);
      L = i;
    } else {
      if (i < R) SortFacets(list, i, R);
      R = j;
    }
  }
}

}  // namespace panel
