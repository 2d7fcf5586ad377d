// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "render/DepthSort.h"
#include "render/Facets.h"

namespace {

// The quicksort in its plain form: recursion into both parts in turn. The
// program's sort must leave entries with equal keys in exactly this order.
void PlainQuicksort(std::vector<std::pair<float, int>>& a, int L, int R) {
  const double pivot = a[(L + R) / 2].first;
  int i = L, j = R;
  do {
    while (a[i].first < pivot) ++i;
    while (a[j].first > pivot) --j;
    if (i <= j) std::swap(a[i++], a[j--]);
  } while (i <= j);
  if (L < j) PlainQuicksort(a, L, j);
  if (i < R) PlainQuicksort(a, i, R);
}

// Sorts `keys` with both and compares the resulting order of the entries.
void ExpectSameOrder(const std::vector<float>& keys) {
  std::vector<std::pair<float, int>> expected;
  std::vector<render::TFacet> list(keys.size());
  for (int k = 0; k < static_cast<int>(keys.size()); ++k) {
    list[k].Depth = keys[k];
    list[k].Corner[0].x = k;  // identifies the entry
    expected.emplace_back(keys[k], k);
  }
  const int n = static_cast<int>(keys.size());
  PlainQuicksort(expected, 0, n - 1);
  render::SortFacets(list.data(), 0, n - 1);
  for (int k = 0; k < n; ++k) {
    ASSERT_EQ(list[k].Depth, expected[k].first) << k;
    ASSERT_EQ(list[k].Corner[0].x, expected[k].second) << "entry order at " << k;
  }
}

TEST(SortFacets, GivesThePlainQuicksortsOrderForEqualKeys) {
  std::mt19937 random(20261214);
  for (int round = 0; round < 200; ++round) {
    const int n = 1 + static_cast<int>(random() % 400);
    const int distinct = 1 + static_cast<int>(random() % 12);  // many equal keys
    std::vector<float> keys(n);
    for (float& key : keys) key = static_cast<float>(random() % distinct);
    ExpectSameOrder(keys);
  }
}

TEST(SortFacets, HandlesOrderedReversedAndUniformListsOfFullSize) {
  const int n = render::kDrawListSize;
  std::vector<float> ascending(n), descending(n), uniform(n, 7.0f);
  for (int k = 0; k < n; ++k) {
    ascending[k] = static_cast<float>(k);
    descending[k] = static_cast<float>(n - k);
  }
  for (const auto& keys : {ascending, descending, uniform}) ExpectSameOrder(keys);
}

// Lists of keys for the painting list's sort, each with its kind of ties.
struct KeysCase {
  std::string name;
  std::vector<float> keys;
};

std::vector<KeysCase> KeysCases() {
  std::mt19937 random(20261215);
  const auto uniform = [&random](float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(random);
  };
  constexpr int n = render::kDrawListSize - 1;
  std::vector<KeysCase> cases;
  // Distinct keys but for a few equal pairs and triples scattered through
  // the list, as a surface's depth keys are.
  std::vector<float> fewTies(n);
  for (float& key : fewTies) key = uniform(1.0f, 100.0f);
  for (int t = 0; t < 150; ++t) fewTies[random() % n] = fewTies[random() % n];
  cases.push_back({"few equal keys among many", fewTies});
  std::vector<float> manyTies(n);
  for (float& key : manyTies) key = static_cast<float>(random() % 1000);
  cases.push_back({"many equal keys", manyTies});
  std::vector<float> distinct(n);
  for (int k = 0; k < n; ++k) distinct[k] = static_cast<float>(k) * 0.5f - 3000.0f;
  std::shuffle(distinct.begin(), distinct.end(), random);
  cases.push_back({"distinct keys of both signs", distinct});
  // -0 and 0 are equal keys to the quicksort, though their bits differ.
  std::vector<float> zeros;
  for (int k = 0; k < 4000; ++k)
    zeros.push_back(k % 3 == 0 ? -0.0f : k % 3 == 1 ? 0.0f : uniform(-1.0f, 1.0f));
  cases.push_back({"zeros of both signs", zeros});
  constexpr float inf = std::numeric_limits<float>::infinity();
  std::vector<float> extremes;
  for (int k = 0; k < 4000; ++k)
    extremes.push_back(k % 7 == 0   ? inf
                       : k % 7 == 1 ? -inf
                       : k % 7 == 2 ? 1e-45f
                                    : uniform(-1e30f, 1e30f));
  cases.push_back({"infinities and the smallest key", extremes});
  // Keys that are not numbers have no order: the quicksort's result stands.
  std::vector<float> notNumbers(fewTies.begin(), fewTies.begin() + 4000);
  for (int k = 0; k < 4000; k += 97) notNumbers[k] = std::nanf("");
  cases.push_back({"keys that are not numbers", notNumbers});
  cases.push_back({"one key", {2.0f}});
  cases.push_back({"no keys", {}});
  return cases;
}

TEST(SortDepthKeys, GivesThePlainQuicksortsOrder) {
  for (const KeysCase& c : KeysCases()) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<float, int>> expected;
    render::TDrawOrder keys;
    for (int k = 0; k < static_cast<int>(c.keys.size()); ++k) {
      expected.emplace_back(c.keys[k], k);
      keys.push_back({c.keys[k], k});
    }
    if (!expected.empty()) PlainQuicksort(expected, 0, static_cast<int>(expected.size()) - 1);
    render::SortDepthKeys(keys);
    ASSERT_EQ(keys.size(), expected.size());
    for (std::size_t k = 0; k < keys.size(); ++k)
      ASSERT_EQ(keys[k].entry, expected[k].second) << "entry order at " << k;
  }
}

}  // namespace
