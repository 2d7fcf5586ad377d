#include <gtest/gtest.h>

#include <random>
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
  std::vector<panel::TFacet> list(keys.size());
  for (int k = 0; k < static_cast<int>(keys.size()); ++k) {
    list[k].Depth = keys[k];
    list[k].Corner[0].x = k;  // identifies the entry
    expected.emplace_back(keys[k], k);
  }
  const int n = static_cast<int>(keys.size());
  PlainQuicksort(expected, 0, n - 1);
  panel::SortFacets(list.data(), 0, n - 1);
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
  const int n = panel::kDrawListSize;
  std::vector<float> ascending(n), descending(n), uniform(n, 7.0f);
  for (int k = 0; k < n; ++k) {
    ascending[k] = static_cast<float>(k);
    descending[k] = static_cast<float>(n - k);
  }
  for (const auto& keys : {ascending, descending, uniform}) ExpectSameOrder(keys);
}

}  // namespace
