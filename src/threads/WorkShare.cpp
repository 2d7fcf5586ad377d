#include "threads/WorkShare.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <system_error>

namespace panel {

TShare ShareOf(std::size_t count, int parts, int part) {
  const std::size_t share = (count + parts - 1) / parts;
  return {std::min(count, part * share), std::min(count, (part + 1) * share)};
}

namespace {

// The processors this process may run on, as the thread that starts the
// helpers sees them; none when the system does not tell.
std::optional<cpu_set_t> AllowedProcessors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return std::nullopt;
  return allowed;
}

// The n-th allowed processor after `from`, counting round; none when no
// other is allowed or `from` is unknown.
std::optional<int> ProcessorAfter(const cpu_set_t& allowed, int from, int n) {
  if (CPU_COUNT(&allowed) < 2 || from < 0) return std::nullopt;
  for (int cpu = from + 1;; ++cpu) {
    if (cpu >= CPU_SETSIZE) cpu = 0;
    if (CPU_ISSET(cpu, &allowed) && cpu != from && --n == 0) return cpu;
  }
}

// How long a thread that waits for the others keeps watching before it goes
// to sleep, when each thread has a processor of its own. Waking a sleeping
// thread let the system put it on the waker's processor, where it waited
// for the waker (or the waker for it) until the next balancing tick: a
// round then began with one thread for milliseconds. The pauses between
// the rounds of a run are shorter than this.
constexpr auto kWatchTime = std::chrono::milliseconds(2);

// Watches `ready` until it holds or `time` is over; whether it held.
template <class Ready>
bool WatchFor(std::chrono::microseconds time, Ready ready) {
  if (time.count() == 0) return ready();
  const auto until = std::chrono::steady_clock::now() + time;
  for (unsigned n = 1;; ++n) {
    if (ready()) return true;
    __builtin_ia32_pause();
    if (n % 64 == 0 && std::chrono::steady_clock::now() > until) return false;
  }
}

}  // namespace

TWorkers::TWorkers(int threads)
    : threads_(threads > 0 ? threads
                           : std::max(1, static_cast<int>(std::thread::hardware_concurrency()))),
      thrown_(threads_),
      allowed_(AllowedProcessors()),
      // More threads than processors: a watching thread would hold up one
      // at work.
      watch_(threads_ <= (allowed_ ? CPU_COUNT(&*allowed_)
                                   : static_cast<int>(std::thread::hardware_concurrency()))
                 ? kWatchTime
                 : std::chrono::microseconds(0)) {}

TWorkers::~TWorkers() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  started_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

int TWorkers::Parts(std::size_t items, std::size_t perPart) {
  const int wanted = static_cast<int>(std::min<std::size_t>(threads_, items / perPart + 1));
  const std::lock_guard lock(mutex_);
  try {
    StartHelpers(wanted);
  } catch (const std::system_error&) {
    // No more threads to be had: fewer parts.
  }
  return std::min(wanted, static_cast<int>(helpers_.size()) + 1);
}

void TWorkers::Run(int parts, const std::function<void(int)>& work) {
  parts = std::clamp(parts, 1, threads_);
  {
    const std::lock_guard lock(mutex_);
    StartHelpers(parts);
    work_ = &work;
    parts_ = parts;
    running_ = parts - 1;
    ++round_;
  }
  started_.notify_all();
  RunPart(work, 0);
  if (!WatchFor(watch_, [this] { return running_ == 0; })) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return running_ == 0; });
  }
  std::exception_ptr first;
  for (std::exception_ptr& thrown : thrown_) {
    if (!first) first = thrown;
    thrown = nullptr;
  }
  if (first) std::rethrow_exception(first);
}

void TWorkers::Share(int parts, std::size_t count,
                     const std::function<void(int, TShare)>& work) {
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

// A new thread is first queued on the processor of the thread that
// started it, here the one about to do part 0; the system moves it to an
// idle processor only at its next balancing tick, which left the whole
// first round (milliseconds) to this thread about every other time. So a
// helper is started bound to another processor, and lets the system place
// it freely again as soon as it runs.
void TWorkers::StartHelpers(int parts) {
  while (static_cast<int>(helpers_.size()) < parts - 1) {
    const int part = static_cast<int>(helpers_.size()) + 1;
    helpers_.emplace_back(&TWorkers::Serve, this, part, round_.load());
    const std::optional<int> cpu =
        allowed_ ? ProcessorAfter(*allowed_, sched_getcpu(), part) : std::nullopt;
    if (!cpu) continue;
    cpu_set_t first;
    CPU_ZERO(&first);
    CPU_SET(*cpu, &first);
    pthread_setaffinity_np(helpers_.back().native_handle(), sizeof first, &first);
  }
}

void TWorkers::Serve(int part, std::uint64_t done) {
  std::unique_lock lock(mutex_);  // taken once its starter has bound it
  if (allowed_) sched_setaffinity(0, sizeof *allowed_, &*allowed_);
  for (;;) {
    if (!ending_ && round_ == done) {
      lock.unlock();
      WatchFor(watch_, [&] { return ending_ || round_ != done; });
      lock.lock();
    }
    started_.wait(lock, [&] { return ending_ || round_ != done; });
    if (ending_) return;
    done = round_;
    if (part >= parts_) continue;  // this round needs fewer parts
    const std::function<void(int)>& work = *work_;
    lock.unlock();
    RunPart(work, part);
    lock.lock();
    if (--running_ == 0) finished_.notify_one();
  }
}

}  // namespace panel
