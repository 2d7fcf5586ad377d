// The helpers a run shares its work among, and the storage of its large
// arrays.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "render/LargeArrays.h"
#include "render/WorkShare.h"

namespace {

TEST(Parts, OnePerThreadButNoneForTooLittleWork) {
  struct Case {
    int threads;
    std::size_t items, perPart;
    int parts;
  };
  const Case cases[] = {
      {4, 100, 1000, 1},   // too little work to start anyone
      {4, 1000, 1000, 2},  // one more part for each further share
      {4, 100000, 1000, 4},
      {1, 100000, 1000, 1},
      {8, 3500, 1000, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(panel::Parts(c.threads, c.items, c.perPart), c.parts)
        << c.threads << " threads, " << c.items << " items";
  EXPECT_GE(panel::Parts(0, 1000000, 1), 1);  // 0: one per core
}

// Every round runs each part once, and Run returns only when all of them
// have finished: each part writes the round into its own slot, which must
// be there as soon as Run returns.
TEST(Workers, EveryPartRunsOnceEachRoundAndIsDoneWhenRunReturns) {
  for (const int parts : {1, 2, 3, 8}) {
    panel::TWorkers workers(parts);
    ASSERT_EQ(workers.Parts(), parts);
    std::vector<int> lastRound(parts, -1), runs(parts, 0);
    for (int round = 0; round < 300; ++round) {
      workers.Run([&](int part) {
        ++runs[part];
        lastRound[part] = round;
      });
      for (int part = 0; part < parts; ++part)
        ASSERT_EQ(lastRound[part], round) << parts << " parts, part " << part;
    }
    for (int part = 0; part < parts; ++part) EXPECT_EQ(runs[part], 300);
  }
}

// What a part throws reaches the caller once every part has ended, the
// lowest part's first; the next round starts clean.
TEST(Workers, WhatAPartThrowsIsThrownByRun) {
  panel::TWorkers workers(3);
  std::vector<int> ended(3, 0);
  try {
    workers.Run([&](int part) {
      ended[part] = 1;
      if (part >= 1) throw std::runtime_error("part " + std::to_string(part));
    });
    ADD_FAILURE() << "nothing was thrown";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "part 1");
  }
  EXPECT_EQ(ended, (std::vector<int>{1, 1, 1}));
  std::atomic<int> runs = 0;
  EXPECT_NO_THROW(workers.Run([&](int) { ++runs; }));
  EXPECT_EQ(runs, 3);
}

TEST(LargeStorage, LargeBlocksStartOnAHugePageAndSmallOnesComeFromTheHeap) {
  for (const std::size_t bytes : {std::size_t{100}, std::size_t{3} << 20, std::size_t{5000000}}) {
    panel::TLargeStorage storage(bytes);
    auto* first = static_cast<unsigned char*>(storage.Data());
    ASSERT_NE(first, nullptr);
    if (bytes >= panel::kHugePage / 2)
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % panel::kHugePage, 0u) << bytes;
    std::memset(first, 0x5A, bytes);  // every byte is writable
    EXPECT_EQ(first[bytes - 1], 0x5A);
    // Moved, the storage is released once, by its new owner.
    panel::TLargeStorage moved(std::move(storage));
    EXPECT_EQ(moved.Data(), first);
    EXPECT_EQ(storage.Data(), nullptr);
  }
}

TEST(LargeStorage, UnfilledArraysHoldWhatIsFilledIn) {
  panel::TUnfilled<std::pair<double, int>> items(400000);  // large: mapped
  for (int n = 0; n < 400000; n += 7) items.Fill(n, {n / 2.0, -n});
  for (int n = 0; n < 400000; n += 7) {
    ASSERT_EQ(items[n].first, n / 2.0);
    ASSERT_EQ(items[n].second, -n);
  }
}

}  // namespace
