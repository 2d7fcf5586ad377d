// SPDX-License-Identifier: GPL-3.0-or-later
// The radix pass must give the order of a stable sort by value, with -0
// before 0, and refuse keys that are not numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "fastpaths/RadixPass.h"

namespace {

struct Key {
  float Depth;
  std::int32_t entry;
};

// By value, -0 before 0; the order of equal keys is theirs before sorting.
std::vector<Key> StablySorted(std::vector<Key> keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    return a.Depth < b.Depth ||
           (a.Depth == b.Depth && std::signbit(a.Depth) && !std::signbit(b.Depth));
  });
  return keys;
}

TEST(RadixPass, GivesTheStableOrderByValue) {
  std::mt19937 random(20270102);
  std::uniform_real_distribution<float> wide(-1e30f, 1e30f), narrow(-2, 2);
  std::uniform_int_distribution<int> few(0, 40);
  const float inf = std::numeric_limits<float>::infinity();
  const float tiny = std::numeric_limits<float>::denorm_min();
  std::vector<std::vector<float>> cases = {
      {}, {3.0f}, {0.0f, -0.0f, 0.0f, -0.0f}, {inf, -inf, tiny, -tiny, 0.0f, -0.0f, 1.0f}};
  std::vector<float> spread, ties, close;
  for (int k = 0; k < 5000; ++k) {
    spread.push_back(wide(random));
    ties.push_back(static_cast<float>(few(random)) / 8);  // many equal keys
    close.push_back(1.0f + narrow(random) * 1e-6f);       // keys differing in low bits
  }
  cases.insert(cases.end(), {spread, ties, close});
  for (const std::vector<float>& depths : cases) {
    std::vector<Key> keys;
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(depths.size()); ++k)
      keys.push_back({depths[k], k});
    const std::optional<std::vector<Key>> got = fastpaths::ByValue(keys);
    ASSERT_TRUE(got) << depths.size() << " keys";
    const std::vector<Key> expected = StablySorted(keys);
    ASSERT_EQ(got->size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
      ASSERT_EQ((*got)[k].entry, expected[k].entry) << "at " << k << " of " << depths.size();
  }
}

TEST(RadixPass, RefusesKeysThatAreNotNumbers) {
  std::vector<Key> keys = {{1.0f, 0}, {std::nanf(""), 1}, {-1.0f, 2}};
  EXPECT_FALSE(fastpaths::ByValue(keys));
}

}  // namespace
