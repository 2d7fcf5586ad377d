// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/DepthSort.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "fastpaths/RadixPass.h"

namespace render {

void SortDepthKeys(TDrawOrder& keys) {
  const auto last = static_cast<std::int32_t>(keys.size()) - 1;
  const std::optional<TDrawOrder> sorted = fastpaths::ByValue(keys);
  if (!sorted) {
    SortFacets(keys.data(), 0, last);
    return;
  }
  // The places of the keys some other key equals, in ascending order.
  std::vector<std::int32_t> tied;
  for (std::int32_t k = 1; k <= last; ++k)
    if ((*sorted)[k].Depth == (*sorted)[k - 1].Depth) {
      // Equal keys at places 4, 5 and 6: k = 5 adds 4 and 5, then k = 6 finds 5 already last and
      // adds only 6, so the list stays ascending for lower_bound.
      if (tied.empty() || tied.back() != k - 1) tied.push_back(k - 1);
      tied.push_back(k);
    }
  // A part without a tied place has only one possible order, so it is copied over; any other is
  // partitioned further.
  SortFacets(keys.data(), 0, last, [&](std::int32_t L, std::int32_t R) {
    const auto next = std::lower_bound(tied.begin(), tied.end(), L);
    if (next != tied.end() && *next <= R) return false;
    std::copy(sorted->begin() + L, sorted->begin() + R + 1, keys.begin() + L);
    return true;
  });
}

}  // namespace render
