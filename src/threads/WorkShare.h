// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work cut into small pieces that threads take one after the other as they
// come free. The pieces are pure: each writes only its own results, which
// are combined in a fixed order, so neither the number of threads nor which
// thread ran a piece ever changes a result.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace threads {

// A contiguous share of a range of items, [begin, end).
struct TShare {
  std::size_t begin = 0, end = 0;
};

// Helper threads for every step of the runs of one renderer: started when
// work first needs them and kept until the end, since starting a thread
// for each step would cost, besides the start, a fresh stack and
// allocation arena to fault in every time.
//
// No thread ever waits for a piece that no thread has begun: a helper that
// the system runs late finds the pieces taken and joins no further, so a
// busy machine holds a step up by at most the pieces under way. A thread
// that waits (for the next step, or for the last pieces) watches for a few
// microseconds, and not at all when other programs want the processors,
// before it sleeps.
class TWorkers {
 public:
  explicit TWorkers(int threads = 0);  // at most `threads` threads (0: one per core)
  ~TWorkers();                         // ends and joins the helpers
  TWorkers(const TWorkers&) = delete;
  TWorkers& operator=(const TWorkers&) = delete;

  int Threads() const { return threads_; }

  // The threads worth using for `items` items of work: one for every
  // `perThread` of them, at least one and at most Threads(). While other
  // programs want the processors, one for every kBusyShare times as many:
  // a helper may then lose its processor in the middle of a piece and hold
  // the step up for a time slice of the system's, longer than a small
  // step's share of the work.
  int ThreadsFor(std::size_t items, std::size_t perThread);
  // The same for `threads` threads in all, `busy` telling whether other
  // programs want the processors.
  static int ThreadsFor(int threads, std::size_t items, std::size_t perThread, bool busy);

  // work(slot, piece) for every piece in [0, pieces), on this thread and up
  // to `threads` - 1 helpers, each taking the lowest piece not yet taken;
  // returns when all have ended. `slot` tells the threads of this call
  // apart: 0 is this one, the others lie below `threads`. When the system
  // gives no helper, this thread runs every piece. When pieces throw, those
  // after the lowest of them are not begun and its exception is thrown
  // again here, just as running the pieces in order would have met it.
  using Work = std::function<void(int slot, std::size_t piece)>;
  void Pieces(std::size_t pieces, int threads, const Work& work);

  // work(slot, share) for each share of [0, count) cut into pieces of
  // `size` items (the last may be shorter), as Pieces runs them.
  void Share(std::size_t count, std::size_t size, int threads,
             const std::function<void(int slot, TShare share)>& work);

 private:
  // Starts the helpers a round on `threads` threads needs that are not
  // running yet, as many as the system gives. Called with the lock held.
  void StartHelpers(int threads);
  // Runs helper `slot`'s part of every round after round `done`.
  void Serve(int slot, std::uint64_t done);
  // Takes and runs pieces of the round until none are left.
  void TakePieces(int slot, const Work& work) noexcept;
  // How long a waiting thread watches before it sleeps, just now.
  std::chrono::microseconds WatchTime() const;
  // Notes whether other programs want the processors now.
  void LookAtLoad();

  const int threads_;
  const int processors_;  // those this process may run on
  std::mutex mutex_;
  std::condition_variable finished_;
  // A helper is woken by itself, so that a round on few threads wakes no
  // more.
  struct THelper {
    std::condition_variable wake;
    bool sleeping = false;
    std::thread thread;
  };
  std::vector<std::unique_ptr<THelper>> helpers_;  // helper k has slot k + 1
  std::atomic<bool> ending_ = false;
  std::atomic<std::uint64_t> round_ = 0;  // counts the calls of Pieces

  // This round's, written under the lock before round_ moves on.
  const Work* work_ = nullptr;
  std::size_t pieces_ = 0;
  int helpersWanted_ = 0;
  int joined_ = 0;      // helpers that joined the round
  bool closed_ = false; // whether the caller has stopped taking helpers
  std::atomic<int> left_ = 0;               // joined helpers that have ended
  std::atomic<std::size_t> next_ = 0;       // the next piece to take
  std::atomic<std::size_t> failed_ = 0;     // the lowest piece that threw, or pieces_
  std::exception_ptr thrown_;               // its exception, under the lock

  // Whether other programs leave no processor for a watching thread,
  // looked at now and then.
  std::atomic<bool> busy_ = false;
  std::chrono::steady_clock::time_point lookedAtLoad_{};
};

}  // namespace threads
