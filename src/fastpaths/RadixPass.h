// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The depth sort's radix pass: the painting list's keys put in order by
// value in three passes over them, so that the quicksort, whose order of
// equal keys the painting keeps, is left only the parts that hold ties.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace fastpaths {

// A key's bits as an unsigned number in the keys' order: the negative keys'
// reversed below the positive ones'. (-0 comes before 0, which the
// quicksort holds equal: they are then told equal keys like any other.)
inline std::uint32_t OrderedBits(float key) {
  const auto bits = std::bit_cast<std::uint32_t>(key);
  return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

// The keys (records with a float Depth) sorted by value, by their bits 11
// at a time from the lowest, equal keys in their order in `keys`; nothing
// when a key is not a number, which no order holds.
template <class Key>
std::optional<std::vector<Key>> ByValue(const std::vector<Key>& keys) {
  constexpr int kBits = 11, kDigits = 1 << kBits, kPasses = 3;
  const auto digit = [](float key, int pass) {
    return (OrderedBits(key) >> (pass * kBits)) & (kDigits - 1);
  };
  std::vector<std::array<std::uint32_t, kDigits>> starts(kPasses);
  for (const Key& key : keys) {
    if (key.Depth != key.Depth) return std::nullopt;
    for (int pass = 0; pass < kPasses; ++pass) ++starts[pass][digit(key.Depth, pass)];
  }
  std::vector<Key> from = keys, to(keys.size());
  for (int pass = 0; pass < kPasses; ++pass) {
    std::array<std::uint32_t, kDigits>& start = starts[pass];
    // A digit all keys share leaves the order as it is.
    if (std::find(start.begin(), start.end(), keys.size()) != start.end()) continue;
    std::uint32_t before = 0;
    for (std::uint32_t& count : start) before += std::exchange(count, before);
    for (const Key& key : from) to[start[digit(key.Depth, pass)]++] = key;
    std::swap(from, to);
  }
  return from;
}

}  // namespace fastpaths
