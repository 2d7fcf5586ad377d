// SPDX-License-Identifier: GPL-3.0-or-later
// Each thread's own working memory: kept from call to call on its thread,
// never shared with another, and destroyed when its thread ends.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "threads/ThreadScratch.h"

namespace {

std::atomic<int> made{0}, destroyed{0};

// Counts its lives, and holds what its thread wrote.
struct Counted {
  Counted() { ++made; }
  ~Counted() { ++destroyed; }
  std::vector<int> written;
};

TEST(ThreadScratch, EachThreadKeepsItsOwnUntilItEnds) {
  made = destroyed = 0;
  constexpr int kThreads = 6, kCalls = 100;
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &wrong] {
      for (int k = 0; k < kCalls; ++k) threads::TThreadScratch<Counted>::Mine().written.push_back(t);
      const std::vector<int>& mine = threads::TThreadScratch<Counted>::Mine().written;
      if (mine != std::vector<int>(kCalls, t)) ++wrong;
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0) << "a thread saw another's writes, or lost its own";
  EXPECT_EQ(made, kThreads);
  EXPECT_EQ(destroyed, kThreads) << "each ended thread's object is destroyed";
}

}  // namespace
