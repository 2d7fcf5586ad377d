// SPDX-License-Identifier: GPL-3.0-or-later
#include "threads/WorkShare.h"

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <system_error>
#include <utility>

namespace threads {

namespace {

// The processors this process may run on.
int AllowedProcessors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return CPU_COUNT(&allowed);
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// How long a waiting thread watches for work before it sleeps when each
// thread has a processor to itself: the pauses between the steps of a run
// and the pieces' own times are of this order, and putting a thread to
// sleep and waking it again costs about as much.
constexpr auto kWatchTime = std::chrono::microseconds(50);

// How many times a thread's share of the work a step needs for each
// thread while other programs want the processors (see ThreadsFor).
constexpr std::size_t kBusyShare = 4;

// How often the load is looked at again.
constexpr auto kLoadLookEvery = std::chrono::milliseconds(10);

// The threads of the whole system ready to run just now (this one among
// them), or none when the system does not tell.
int RunnableThreads() {
  std::FILE* file = std::fopen("/proc/loadavg", "re");
  if (!file) return 0;
  int running = 0;
  if (std::fscanf(file, "%*s %*s %*s %d", &running) != 1) running = 0;
  std::fclose(file);
  return running;
}

// Watches `ready` until it holds or `time` is over; whether it held.
template <class Ready>
bool WatchFor(std::chrono::microseconds time, Ready ready) {
  if (time.count() == 0) return ready();
  const auto until = std::chrono::steady_clock::now() + time;
  for (unsigned n = 1;; ++n) {
    if (ready()) return true;
    __builtin_ia32_pause();
    if (n % 16 == 0 && std::chrono::steady_clock::now() > until) return false;
  }
}

}  // namespace

TWorkers::TWorkers(int threads)
    : threads_(threads > 0 ? threads
                           : std::max(1, static_cast<int>(std::thread::hardware_concurrency()))),
      processors_(AllowedProcessors()) {}

TWorkers::~TWorkers() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  for (const std::unique_ptr<THelper>& helper : helpers_) helper->wake.notify_one();
  for (const std::unique_ptr<THelper>& helper : helpers_) helper->thread.join();
}

int TWorkers::ThreadsFor(std::size_t items, std::size_t perThread) {
  if (threads_ > 1) {
    const std::lock_guard lock(mutex_);
    LookAtLoad();
  }
  return ThreadsFor(threads_, items, perThread, busy_);
}

int TWorkers::ThreadsFor(int threads, std::size_t items, std::size_t perThread, bool busy) {
  const std::size_t share = std::max<std::size_t>(1, perThread) * (busy ? kBusyShare : 1);
  return static_cast<int>(std::min<std::size_t>(std::max(threads, 1), items / share + 1));
}

std::chrono::microseconds TWorkers::WatchTime() const {
  // More threads than processors, or other programs waiting for them: a
  // watching thread would hold up one at work.
  if (threads_ > processors_ || busy_) return std::chrono::microseconds(0);
  return kWatchTime;
}

void TWorkers::LookAtLoad() {
  const auto now = std::chrono::steady_clock::now();
  if (now - lookedAtLoad_ < kLoadLookEvery) return;
  lookedAtLoad_ = now;
  const int runnable = RunnableThreads();
  if (runnable == 0) return;  // not told: as if the machine were ours
  int ours = 1;  // this thread
  for (const std::unique_ptr<THelper>& helper : helpers_) ours += !helper->sleeping;
  // Watching is worth it only while every thread here would have a
  // processor of its own.
  busy_ = runnable - ours + 1 + static_cast<int>(helpers_.size()) > processors_;
}

void TWorkers::Pieces(std::size_t pieces, int threads, const Work& work) {
  if (pieces == 0) return;
  threads = static_cast<int>(std::clamp<std::size_t>(threads, 1, std::min<std::size_t>(threads_, pieces)));
  {
    const std::lock_guard lock(mutex_);
    if (threads > 1) {
      LookAtLoad();
      StartHelpers(threads);
    }
    work_ = &work;
    pieces_ = pieces;
    helpersWanted_ = threads - 1;
    joined_ = 0;
    closed_ = false;
    left_ = 0;
    next_ = 0;
    failed_ = pieces;
    thrown_ = nullptr;
    ++round_;
    for (int k = 0; k < std::min<int>(helpersWanted_, helpers_.size()); ++k)
      if (helpers_[k]->sleeping) helpers_[k]->wake.notify_one();
  }
  TakePieces(0, work);

  // No helper joins from now on; those that did finish their pieces.
  std::unique_lock lock(mutex_);
  closed_ = true;
  const int joined = joined_;
  if (left_ != joined) {
    lock.unlock();
    const bool done = WatchFor(WatchTime(), [&] { return left_ == joined; });
    lock.lock();
    if (!done) finished_.wait(lock, [&] { return left_ == joined; });
  }
  std::exception_ptr thrown = std::exchange(thrown_, nullptr);
  lock.unlock();
  if (thrown) std::rethrow_exception(thrown);
}

void TWorkers::Share(std::size_t count, std::size_t size, int threads,
                     const std::function<void(int, TShare)>& work) {
  size = std::max<std::size_t>(1, size);
  Pieces((count + size - 1) / size, threads, [&](int slot, std::size_t piece) {
    work(slot, {piece * size, std::min(count, (piece + 1) * size)});
  });
}

void TWorkers::TakePieces(int slot, const Work& work) noexcept {
  for (;;) {
    const std::size_t piece = next_.fetch_add(1);
    if (piece >= pieces_ || piece > failed_) return;
    try {
      work(slot, piece);
    } catch (...) {
      const std::lock_guard lock(mutex_);
      if (piece < failed_) {
        failed_ = piece;
        thrown_ = std::current_exception();
      }
    }
  }
}

void TWorkers::StartHelpers(int threads) {
  while (static_cast<int>(helpers_.size()) < threads - 1) {
    auto helper = std::make_unique<THelper>();
    try {
      helper->thread = std::thread(&TWorkers::Serve, this, static_cast<int>(helpers_.size()) + 1,
                                   round_.load());
    } catch (const std::system_error&) {
      return;  // no more threads to be had: the ones there are take the pieces
    }
    helpers_.push_back(std::move(helper));
  }
}

void TWorkers::Serve(int slot, std::uint64_t done) {
  std::unique_lock lock(mutex_);
  THelper& self = *helpers_[slot - 1];
  for (;;) {
    if (!ending_ && round_ == done) {
      lock.unlock();
      WatchFor(WatchTime(), [&] { return ending_ || round_ != done; });
      lock.lock();
      self.sleeping = true;
      self.wake.wait(lock, [&] { return ending_ || round_ != done; });
      self.sleeping = false;
    }
    if (ending_) return;
    done = round_;
    // A helper the system ran late finds the round closed or its pieces
    // taken, and waits for the next.
    if (closed_ || slot > helpersWanted_ || next_ >= pieces_) continue;
    ++joined_;
    const Work& work = *work_;
    lock.unlock();
    TakePieces(slot, work);
    lock.lock();
    if (++left_ == joined_ && closed_) finished_.notify_one();
  }
}

}  // namespace threads
