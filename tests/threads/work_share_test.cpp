// SPDX-License-Identifier: GPL-3.0-or-later
// The helper threads that take a job's pieces as they come free.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "threads/WorkShare.h"

namespace {

TEST(ThreadsFor, OnePerShareOfWorkButNoneForTooLittle) {
  struct Case {
    int threads;
    std::size_t items, perThread;
    bool busy;  // other programs want the processors
    int wanted;
  };
  const Case cases[] = {
      {4, 100, 1000, false, 1},   // too little work to wake anyone
      {4, 1000, 1000, false, 2},  // one more thread for each further share
      {4, 100000, 1000, false, 4},
      {1, 100000, 1000, false, 1},
      {8, 3500, 1000, false, 4},
      {8, 3500, 1000, true, 1},  // on a busy machine, four shares for each thread
      {8, 4000, 1000, true, 2},
      {8, 100000, 1000, true, 8},
      {1, 100000, 1000, true, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(threads::TWorkers::ThreadsFor(c.threads, c.items, c.perThread, c.busy), c.wanted)
        << c.threads << " threads, " << c.items << " items" << (c.busy ? ", busy" : "");
  // The workers' own answer is one of the two, as the machine's load has it.
  const int own = threads::TWorkers(8).ThreadsFor(3500, 1000);
  EXPECT_TRUE(own == 4 || own == 1) << own;
  EXPECT_GE(threads::TWorkers(0).Threads(), 1);  // 0: one per core
}

// Every round runs each of its pieces once, whatever the rounds before it
// asked for, and Pieces returns only when all of them have ended: each
// piece writes the round into its own place, which must be there as soon
// as Pieces returns. No two threads hold a slot at once, and every slot
// lies below the round's thread count. Rounds back to back find the
// helpers watching; rounds after a pause find them asleep; a slow piece
// leaves the caller asleep until it ends.
TEST(Workers, EveryPieceOfARoundRunsOnceAndIsDoneWhenPiecesReturns) {
  using std::chrono::milliseconds;
  struct Case {
    int rounds;
    milliseconds pause, slowPiece;
  };
  const Case cases[] = {{300, milliseconds(0), milliseconds(0)},
                        {12, milliseconds(10), milliseconds(0)},
                        {12, milliseconds(0), milliseconds(10)}};
  for (const Case& c : cases)
    for (const int threads : {1, 2, 3, 8}) {
      threads::TWorkers workers(threads);
      for (int round = 0; round < c.rounds; ++round) {
        const int wanted = 1 + (round * 7 + round / 3) % threads;  // rises and falls
        const std::size_t pieces = 1 + (round * 13) % 40;
        std::vector<int> lastRound(pieces, -1), runs(pieces, 0);
        std::vector<std::atomic<int>> holders(threads);
        std::atomic<int> badSlots = 0;
        workers.Pieces(pieces, wanted, [&](int slot, std::size_t piece) {
          if (slot < 0 || slot >= wanted || holders[slot]++ != 0) ++badSlots;
          if (piece == pieces - 1) std::this_thread::sleep_for(c.slowPiece);
          ++runs[piece];
          lastRound[piece] = round;
          if (slot >= 0 && slot < wanted) --holders[slot];
        });
        ASSERT_EQ(runs, std::vector<int>(pieces, 1))
            << threads << " threads, " << wanted << " wanted, round " << round;
        ASSERT_EQ(lastRound, std::vector<int>(pieces, round));
        ASSERT_EQ(badSlots, 0) << threads << " threads, " << wanted << " wanted";
        std::this_thread::sleep_for(c.pause);
      }
    }
}

// Share cuts the range into pieces of the size asked, the last shorter:
// together they write every item once, each piece a contiguous run.
TEST(Workers, ShareGivesEveryItemToOnePieceOfTheSizeAsked) {
  threads::TWorkers workers(3);
  for (const std::size_t count : {std::size_t{0}, std::size_t{5}, std::size_t{1000}}) {
    std::vector<int> visits(count, 0);
    std::atomic<int> wrongSize = 0;
    workers.Share(count, 64, 3, [&](int, threads::TShare share) {
      if (share.begin % 64 != 0 || share.end - share.begin != std::min<std::size_t>(64, count - share.begin))
        ++wrongSize;
      for (std::size_t n = share.begin; n < share.end; ++n) ++visits[n];
    });
    EXPECT_EQ(visits, std::vector<int>(count, 1)) << count;
    EXPECT_EQ(wrongSize, 0) << count;
  }
}

// What pieces throw reaches the caller: the lowest piece's, as running them
// in order would meet it first, however many threads took them; every
// piece below it ran, and the next round starts clean.
TEST(Workers, TheLowestPieceThatThrowsIsThrownByPieces) {
  for (const int threads : {1, 2, 3, 8}) {
    threads::TWorkers workers(threads);
    std::vector<std::atomic<int>> ran(200);
    try {
      workers.Pieces(200, threads, [&](int, std::size_t piece) {
        ++ran[piece];
        if (piece == 37 || piece == 150) throw std::runtime_error("piece " + std::to_string(piece));
      });
      ADD_FAILURE() << "nothing was thrown";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "piece 37") << threads << " threads";
    }
    for (std::size_t piece = 0; piece <= 37; ++piece)
      EXPECT_EQ(ran[piece], 1) << threads << " threads, piece " << piece;
    std::atomic<int> runs = 0;
    EXPECT_NO_THROW(workers.Pieces(5, threads, [&](int, std::size_t) { ++runs; }));
    EXPECT_EQ(runs, 5);
  }
}

// The bytes the process has mapped now.
std::size_t MappedBytes() {
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// When the system gives no threads, this thread runs every piece and the
// round ends. A child process left no address space for a thread's stack
// asks for four threads for plenty of pieces.
TEST(WorkersDeathTest, WithoutHelpersTheCallerRunsEveryPiece) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the child is left";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(10);  // a round that waits for a piece nothing runs ends here, killed
        threads::TWorkers workers(4);
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = MappedBytes() + (std::size_t{1} << 20);  // no room for an 8 MB stack
        setrlimit(RLIMIT_AS, &limit);
        std::atomic<int> ran = 0;
        std::atomic<int> otherSlots = 0;
        workers.Pieces(1000, 4, [&](int slot, std::size_t) {
          ++ran;
          otherSlots += slot != 0;
        });
        std::_Exit(ran == 1000 && otherSlots == 0 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
