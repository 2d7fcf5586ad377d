// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sorting of the painting list by depth key.

#include <cstdint>
#include <utility>

#include "render/Facets.h"

namespace render {

// Sorts list[L..R] ascending by Depth: a quicksort with the middle entry as
// pivot. The order of equal keys is the one its partitioning gives. The
// order depends only on the keys, so entries of any kind that carry the
// same keys come out in the same order: the painting sorts small records
// of a key and an entry number rather than whole entries.
//
// Every part the quicksort goes on to sort holds exactly the entries that
// end in its places; settled(L, R) may put them there by other means and
// return true, or return false to have the part partitioned.
template <class Entry, class Settled>
void SortFacets(Entry* list, std::int32_t L, std::int32_t R, Settled&& settled) {
  // The two parts of a partition are disjoint, so sorting the smaller one
  // by recursion and the larger one in this loop gives the same order as
  // sorting them in turn, with the recursion depth bounded by log2 N.
  while (L < R && !settled(L, R)) {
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
      if (L < j) SortFacets(list, L, j, settled);
      L = i;
    } else {
      if (i < R) SortFacets(list, i, R, settled);
      R = j;
    }
  }
}

template <class Entry>
void SortFacets(Entry* list, std::int32_t L, std::int32_t R) {
  SortFacets(list, L, R, [](std::int32_t, std::int32_t) { return false; });
}

// The painting list's keys in the quicksort's order, reached faster: only
// entries with equal keys need the quicksort to order them, so the keys are
// first sorted by value, and each part of the quicksort that holds no two
// equal keys is taken from that order whole.
void SortDepthKeys(TDrawOrder& keys);

}  // namespace render
