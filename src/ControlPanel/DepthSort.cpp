#include "ControlPanel/DepthSort.h"

#include <utility>

#include "ControlPanel/Facets.h"

namespace panel {

void SortFacets(std::int32_t L, std::int32_t R) {
  // The two parts of a partition are disjoint, so sorting the smaller one
  // by recursion and the larger one in this loop gives the same order as
  // sorting them in turn, with the recursion depth bounded by log2 N.
  while (L < R) {
    const double pivot = DrawList[L + (R - L) / 2].Depth;
    std::int32_t i = L, j = R;
    do {
      while (DrawList[i].Depth < pivot) ++i;
      while (DrawList[j].Depth > pivot) --j;
      if (i <= j) {
        std::swap(DrawList[i], DrawList[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - L < R - i) {
      if (L < j) SortFacets(L, j);
      L = i;
    } else {
      if (i < R) SortFacets(i, R);
      R = j;
    }
  }
}

}  // namespace panel
