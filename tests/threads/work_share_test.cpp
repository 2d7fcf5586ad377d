// The helper threads that share a job's parts.

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "threads/WorkShare.h"

namespace {

TEST(Parts, OnePerThreadButNoneForTooLittleWork) {
  struct Case {
    int threads;
    std::size_t items, perPart;
    int parts;
  };
  const Case cases[] = {
      {4, 100, 1000, 1},   // too little work to wake anyone
      {4, 1000, 1000, 2},  // one more part for each further share
      {4, 100000, 1000, 4},
      {1, 100000, 1000, 1},
      {8, 3500, 1000, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(panel::TWorkers(c.threads).Parts(c.items, c.perPart), c.parts)
        << c.threads << " threads, " << c.items << " items";
  EXPECT_GE(panel::TWorkers(0).Threads(), 1);  // 0: one per core
}

// The shares cover the range once, in order, each as large as the first
// but for the last ones, which may be short or empty.
TEST(Shares, CoverTheRangeInOrder) {
  struct Case {
    std::size_t count;
    int parts;
    std::vector<std::size_t> ends;
  };
  const Case cases[] = {
      {10, 1, {10}}, {10, 3, {4, 8, 10}}, {9, 3, {3, 6, 9}}, {2, 4, {1, 2, 2, 2}}, {0, 2, {0, 0}},
  };
  for (const Case& c : cases) {
    std::size_t begin = 0;
    for (int part = 0; part < c.parts; ++part) {
      const panel::TShare share = panel::ShareOf(c.count, c.parts, part);
      EXPECT_EQ(share.begin, begin) << c.count << " in " << c.parts << ", part " << part;
      EXPECT_EQ(share.end, c.ends[part]) << c.count << " in " << c.parts << ", part " << part;
      begin = share.end;
    }
  }
}

// Every round runs each of its parts once, whatever the rounds before it
// asked for, and Run returns only when all of them have finished: each
// part writes the round into its own slot, which must be there as soon as
// Run returns; the parts beyond the round's are not run. Threads that wait
// for one another watch for a while, then sleep: rounds back to back find
// the helpers watching; rounds after a pause find them asleep; a last part
// that takes long leaves the caller asleep until it ends.
TEST(Workers, EveryPartOfARoundRunsOnceAndIsDoneWhenRunReturns) {
  using std::chrono::milliseconds;
  struct Case {
    int rounds;
    milliseconds pause, lastPart;
  };
  const Case cases[] = {{300, milliseconds(0), milliseconds(0)},
                        {12, milliseconds(10), milliseconds(0)},
                        {12, milliseconds(0), milliseconds(10)}};
  for (const Case& c : cases)
    for (const int threads : {1, 2, 3, 8}) {
      panel::TWorkers workers(threads);
      std::vector<int> lastRound(threads, -1), runs(threads, 0), expectedRuns(threads, 0);
      for (int round = 0; round < c.rounds; ++round) {
        const int parts = 1 + (round * 7 + round / 3) % threads;  // rises and falls
        workers.Run(parts, [&](int part) {
          if (part > 0 && part == parts - 1) std::this_thread::sleep_for(c.lastPart);
          ++runs[part];
          lastRound[part] = round;
        });
        for (int part = 0; part < threads; ++part) {
          expectedRuns[part] += part < parts;
          ASSERT_EQ(lastRound[part] == round, part < parts)
              << threads << " threads, " << parts << " parts, part " << part << ", pause "
              << c.pause.count() << " ms, last part " << c.lastPart.count() << " ms";
        }
        std::this_thread::sleep_for(c.pause);
      }
      EXPECT_EQ(runs, expectedRuns) << threads << " threads";
    }
}

// Share hands each part its share of the range: together they write every
// item once.
TEST(Workers, ShareGivesEveryItemToOnePart) {
  panel::TWorkers workers(3);
  for (const std::size_t count : {std::size_t{0}, std::size_t{5}, std::size_t{1000}}) {
    std::vector<int> visits(count, 0);
    std::vector<int> partOf(count, -1);
    workers.Share(3, count, [&](int part, panel::TShare share) {
      for (std::size_t n = share.begin; n < share.end; ++n) {
        ++visits[n];
        partOf[n] = part;
      }
    });
    EXPECT_EQ(visits, std::vector<int>(count, 1)) << count;
    EXPECT_TRUE(std::is_sorted(partOf.begin(), partOf.end())) << count;
  }
}

// What a part throws reaches the caller once every part has ended, the
// lowest part's first; the next round starts clean.
TEST(Workers, WhatAPartThrowsIsThrownByRun) {
  panel::TWorkers workers(3);
  std::vector<int> ended(3, 0);
  try {
    workers.Run(3, [&](int part) {
      ended[part] = 1;
      if (part >= 1) throw std::runtime_error("part " + std::to_string(part));
    });
    ADD_FAILURE() << "nothing was thrown";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "part 1");
  }
  EXPECT_EQ(ended, (std::vector<int>{1, 1, 1}));
  std::atomic<int> runs = 0;
  EXPECT_NO_THROW(workers.Run(3, [&](int) { ++runs; }));
  EXPECT_EQ(runs, 3);
}

// A helper is started bound to another processor than its starter's, so
// that it need not wait for the system to move it there; once running it
// may use every processor the process may, or a busy processor would hold
// up every round it takes part in. Three helpers, more than some machines
// have processors, each report the processors they may use.
TEST(Workers, HelpersMayRunOnEveryProcessorTheProcessMay) {
  cpu_set_t mine;
  CPU_ZERO(&mine);
  ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
  panel::TWorkers workers(4);
  std::vector<cpu_set_t> theirs(4);
  workers.Run(4, [&](int part) { sched_getaffinity(0, sizeof theirs[part], &theirs[part]); });
  for (int part = 1; part < 4; ++part)
    EXPECT_TRUE(CPU_EQUAL(&theirs[part], &mine))
        << "part " << part << " may use " << CPU_COUNT(&theirs[part]) << " of "
        << CPU_COUNT(&mine) << " processors";
}

// The bytes the process has mapped now.
std::size_t MappedBytes() {
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// When the system gives no more threads, Parts counts only the threads
// there are, and a run of that many parts ends: planned for parts that no
// thread runs, a run whose parts wait for one another (as the painting's
// do) would never end. A child process left no address space for a
// thread's stack asks for four parts of plenty of work, and each part waits
// for all the others.
TEST(WorkersDeathTest, PartsAreNoMoreThanTheThreadsTheSystemGives) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the child is left";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(10);  // a run that waits for a part nothing runs ends here, killed
        panel::TWorkers workers(4);
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = MappedBytes() + (std::size_t{1} << 20);  // no room for an 8 MB stack
        setrlimit(RLIMIT_AS, &limit);
        const int parts = workers.Parts(1000, 1);
        std::atomic<int> ran = 0;
        std::latch everyPart(parts);
        workers.Run(parts, [&](int) {
          ++ran;
          everyPart.arrive_and_wait();
        });
        std::_Exit(parts == 1 && ran == 1 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
