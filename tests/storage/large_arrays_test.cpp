// SPDX-License-Identifier: GPL-3.0-or-later
// Large run arrays start on a huge page and come from mappings that are
// kept when given back and handed to later runs: a kept mapping must serve
// only requests it is long enough for, and never two users at once, also
// when runs on several threads take and give back their arrays side by side;
// the pages of kept mappings serve longer and shorter requests, and pages
// never touched are not kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "storage/LargeArrays.h"

namespace {

// Fills every item, then reads them all back.
bool KeepsItsItems(storage::TUnfilled<std::uint64_t>& items, std::size_t size, std::uint64_t tag) {
  for (std::size_t n = 0; n < size; ++n) items.Fill(n, tag + n);
  std::this_thread::yield();  // let another thread write, were it given the same pages
  for (std::size_t n = 0; n < size; ++n)
    if (items[n] != tag + n) return false;
  return true;
}

TEST(LargeArrays, AKeptMappingServesOnlyRequestsItIsLongEnoughFor) {
  // In MB: a request after a smaller one, after a larger one, and the same.
  constexpr std::size_t kItemsPerMb = (std::size_t{1} << 20) / sizeof(std::uint64_t);
  const std::size_t sizes[] = {1, 3, 9, 2, 9, 9, 4};
  const void* before = nullptr;
  std::size_t beforeSize = 0;
  for (const std::size_t mb : sizes) {
    const std::size_t size = mb * kItemsPerMb;
    storage::TUnfilled<std::uint64_t> items(size);
    EXPECT_TRUE(KeepsItsItems(items, size, mb << 40)) << mb << " MB";
    // The same length as the last request: its mapping, given back, is taken.
    if (mb == beforeSize) {
      EXPECT_EQ(&items[0], before) << mb << " MB";
    }
    before = &items[0];
    beforeSize = mb;
  }
}

TEST(LargeArrays, ArraysTakenSideBySideNeverShareAMapping) {
  constexpr int kThreads = 4, kRounds = 60;
  constexpr std::size_t kSizes[] = {200'000, 700'000, 400'000};  // 1.6, 5.6 and 3.2 MB
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &failures, &kSizes] {
      for (int round = 0; round < kRounds; ++round) {
        const std::size_t size = kSizes[(t + round) % 3];
        storage::TUnfilled<std::uint64_t> a(size), b(size / 2);
        const std::uint64_t tag = (std::uint64_t(t) << 48) | (std::uint64_t(round) << 32);
        failures[t] += !KeepsItsItems(a, size, tag) + !KeepsItsItems(b, size / 2, tag | 1 << 31);
        failures[t] += !KeepsItsItems(a, size, tag + 7);  // a still its own after b
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

TEST(LargeStorage, LargeBlocksStartOnAHugePageAndSmallOnesComeFromTheHeap) {
  for (const std::size_t bytes : {std::size_t{100}, std::size_t{3} << 20, std::size_t{5000000}}) {
    storage::TLargeStorage storage(bytes);
    auto* first = static_cast<unsigned char*>(storage.Data());
    ASSERT_NE(first, nullptr);
    if (bytes >= storage::kHugePage / 2) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % storage::kHugePage, 0u) << bytes;
    }
    std::memset(first, 0x5A, bytes);  // every byte is writable
    EXPECT_EQ(first[bytes - 1], 0x5A);
    // Moved, the storage is released once, by its new owner.
    storage::TLargeStorage moved(std::move(storage));
    EXPECT_EQ(moved.Data(), first);
    EXPECT_EQ(storage.Data(), nullptr);
  }
}

// The byte at the start of each huge page of a storage.
std::vector<int> FirstBytes(const storage::TLargeStorage& storage, std::size_t pages) {
  std::vector<int> bytes;
  for (std::size_t page = 0; page < pages; ++page)
    bytes.push_back(static_cast<const unsigned char*>(storage.Data())[page * storage::kHugePage]);
  return bytes;
}

TEST(LargeStorage, PagesGivenBackServeStoragesOfAnyLength) {
  constexpr std::size_t kPage = storage::kHugePage;
  // Takes what earlier tests left kept, so that the pages given back below
  // are kept and are the only ones.
  const storage::TLargeStorage earlier(64 * kPage);

  // Two of a page each, given back: a storage of two pages starts with
  // their pages, the last given back first, holding what was left there.
  {
    storage::TLargeStorage a(kPage), b(kPage);  // a is given back last
    std::memset(a.Data(), 0xA1, kPage);
    std::memset(b.Data(), 0xB2, kPage);
  }
  {
    const storage::TLargeStorage longer(2 * kPage);
    EXPECT_EQ(FirstBytes(longer, 2), (std::vector<int>{0xA1, 0xB2}));
    std::memset(longer.Data(), 0xC3, 2 * kPage);
  }
  // Given back, its two pages serve two storages of one page in turn.
  const storage::TLargeStorage first(kPage), second(kPage);
  EXPECT_EQ(FirstBytes(first, 1), std::vector<int>{0xC3});
  EXPECT_EQ(FirstBytes(second, 1), std::vector<int>{0xC3});
  EXPECT_NE(first.Data(), second.Data());

  // Of a storage touched only in its last page, only that page is kept:
  // the pages never touched would be fresh ones again.
  {
    const storage::TLargeStorage partly(3 * kPage);
    static_cast<unsigned char*>(partly.Data())[2 * kPage] = 0xE5;
  }
  const storage::TLargeStorage later(kPage);
  EXPECT_EQ(FirstBytes(later, 1), std::vector<int>{0xE5});
}

TEST(LargeStorage, UnfilledArraysHoldWhatIsFilledIn) {
  storage::TUnfilled<std::pair<double, int>> items(400000);  // large: mapped
  for (int n = 0; n < 400000; n += 7) items.Fill(n, {n / 2.0, -n});
  for (int n = 0; n < 400000; n += 7) {
    ASSERT_EQ(items[n].first, n / 2.0);
    ASSERT_EQ(items[n].second, -n);
  }
}

}  // namespace
