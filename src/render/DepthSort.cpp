// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/DepthSort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <vector>

namespace render {
namespace {

// A key's bits as an unsigned number in the keys' order: the negative keys'
// reversed below the positive ones'. (-0 comes before 0, which the
// quicksort holds equal: they are then told equal keys like any other.)
std::uint32_t OrderedBits(float key) {
  const auto bits = std::bit_cast<std::uint32_t>(key);
  return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

// The keys sorted by value, by their bits 11 at a time from the lowest;
// nothing when a key is not a number, which no order holds.
std::optional<TDrawOrder> ByValue(const TDrawOrder& keys) {
  constexpr int kBits = 11, kDigits = 1 << kBits, kPasses = 3;
  const auto digit = [](float key, int pass) {
    return (OrderedBits(key) >> (pass * kBits)) & (kDigits - 1);
  };
  std::vector<std::array<std::uint32_t, kDigits>> starts(kPasses);
  for (const TDepthKey& key : keys) {
    if (key.Depth != key.Depth) return std::nullopt;
    for (int pass = 0; pass < kPasses; ++pass) ++starts[pass][digit(key.Depth, pass)];
  }
  TDrawOrder from = keys, to(keys.size());
  for (int pass = 0; pass < kPasses; ++pass) {
    std::array<std::uint32_t, kDigits>& start = starts[pass];
    // A digit all keys share leaves the order as it is.
    if (std::find(start.begin(), start.end(), keys.size()) != start.end()) continue;
    std::uint32_t before = 0;
    for (std::uint32_t& count : start) before += std::exchange(count, before);
    for (const TDepthKey& key : from) to[start[digit(key.Depth, pass)]++] = key;
    std::swap(from, to);
  }
  return from;
}

}  // namespace

void SortDepthKeys(TDrawOrder& keys) {
  const auto last = static_cast<std::int32_t>(keys.size()) - 1;
  const std::optional<TDrawOrder> sorted = ByValue(keys);
  if (!sorted) {
    SortFacets(keys.data(), 0, last);
    return;
  }
  // The places of the keys some other key equals, in ascending order.
  std::vector<std::int32_t> tied;
  for (std::int32_t k = 1; k <= last; ++k)
    if ((*sorted)[k].Depth == (*sorted)[k - 1].Depth) {
      if (tied.empty() || tied.back() != k - 1) tied.push_back(k - 1);
      tied.push_back(k);
    }
  SortFacets(keys.data(), 0, last, [&](std::int32_t L, std::int32_t R) {
    const auto next = std::lower_bound(tied.begin(), tied.end(), L);
    if (next != tied.end() && *next <= R) return false;
    std::copy(sorted->begin() + L, sorted->begin() + R + 1, keys.begin() + L);
    return true;
  });
}

}  // namespace render
