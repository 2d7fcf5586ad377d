/*
 * Splits a count of items into even ranges and runs the parts on a pool of threads, with the
 * calling thread taking part 0. Run publishes the work, its number of parts and a new round number
 * under the mutex; each helper in Serve waits for a round it has not seen, runs its part and
 * counts itself off, and Run returns once none is left. Rounds share this one set of fields, so
 * calls of Run must not overlap.
 */
#include "render/WorkShare.h"

#include <algorithm>

namespace panel {

// The share is rounded up, so later parts may be short or empty: 10 items in 4 parts give 0-3,
// 3-6, 6-9 and 9-10, while 5 items give 0-2, 2-4, 4-5 and 5-5. Needs at least one part.
TShare ShareOf(std::size_t count, int parts, int part) {
  const std::size_t share = (count + parts - 1) / parts;
  return {std::min(count, part * share), std::min(count, (part + 1) * share)};
}

TWorkers::TWorkers(int threads)
    : threads_(threads > 0 ? threads
                           : std::max(1, static_cast<int>(std::thread::hardware_concurrency()))),
      thrown_(threads_) {}

TWorkers::~TWorkers() {
  {
    // Set under the mutex so that a helper between testing its condition and falling asleep cannot
    // miss it.
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  started_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

// With 1000 items and 300 a part this gives 4, if there are that many threads; fewer items than
// perPart give 1. perPart must not be 0.
int TWorkers::Parts(std::size_t items, std::size_t perPart) const {
  return static_cast<int>(std::min<std::size_t>(threads_, items / perPart + 1));
}

void TWorkers::Run(int parts, const std::function<void(int)>& work) {
  parts = std::clamp(parts, 1, threads_);
  {
    const std::lock_guard lock(mutex_);
    // Helpers this round needs that have not been started yet, each told
    // the last round before its own.
    while (static_cast<int>(helpers_.size()) < parts - 1)
      helpers_.emplace_back(&TWorkers::Serve, this, static_cast<int>(helpers_.size()) + 1, round_);
    work_ = &work;
    parts_ = parts;
    running_ = parts - 1;
    ++round_;
  }
  started_.notify_all();
  RunPart(work, 0);
  {
    std::unique_lock lock(mutex_);
    // Helpers hold a pointer to the caller's work, so Run may not leave before they finish, even
    // when part 0 threw; RunPart keeps that exception until here.
    finished_.wait(lock, [this] { return running_ == 0; });
  }
  std::exception_ptr first;
  for (std::exception_ptr& thrown : thrown_) {
    if (!first) first = thrown;
    // Emptied so that the next round does not throw it again.
    thrown = nullptr;
  }
  if (first) std::rethrow_exception(first);
}

void TWorkers::Share(int parts, std::size_t count,
                     const std::function<void(int, TShare)>& work) {
  // Clamped before the ranges are formed, as Run would clamp only the number of parts run: 8 parts
  // asked of 4 threads would leave the upper half of the items undone.
  parts = std::clamp(parts, 1, threads_);
  Run(parts, [&](int part) { work(part, ShareOf(count, parts, part)); });
}

void TWorkers::RunPart(const std::function<void(int)>& work, int part) noexcept {
  try {
    work(part);
  } catch (...) {
    thrown_[part] = std::current_exception();
  }
}

void TWorkers::Serve(int part, std::uint64_t done) {
  std::unique_lock lock(mutex_);
  for (;;) {
    started_.wait(lock, [&] { return ending_ || round_ != done; });
    if (ending_) return;
    done = round_;
    // A helper sitting out is not counted in running_, so it must not count itself off.
    if (part >= parts_) continue;  // this round needs fewer parts
    const std::function<void(int)>& work = *work_;
    lock.unlock();
    RunPart(work, part);
    lock.lock();
    if (--running_ == 0) finished_.notify_one();
  }
}

}  // namespace panel
