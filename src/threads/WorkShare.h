#pragma once
// Work split into parts that run side by side: how many parts are worth
// running, the shares of a range they take, and the threads that run them.
// The parts are pure pieces whose results are combined in a fixed order,
// so their number never changes a result.

#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace panel {

// A contiguous share of a range of items, [begin, end).
struct TShare {
  std::size_t begin = 0, end = 0;
};

// Share `part` of [0, count) cut into `parts` contiguous shares, the same
// size but for the last ones.
TShare ShareOf(std::size_t count, int parts, int part);

// Helper threads for every step of the runs of one renderer: started when
// work first needs them and kept until the end, since starting a thread
// for each piece would cost, besides the start, a fresh stack and
// allocation arena to fault in every time.
class TWorkers {
 public:
  explicit TWorkers(int threads = 0);  // at most `threads` parts (0: one per core)
  ~TWorkers();                         // ends and joins the helpers
  TWorkers(const TWorkers&) = delete;
  TWorkers& operator=(const TWorkers&) = delete;

  int Threads() const { return threads_; }

  // Parts for `items` pieces of work: one a thread, but no more than one for
  // every `perPart` items, so that small runs wake none. The helpers they
  // need are started now; when the system gives no more threads, the parts
  // are as many as there are threads, so that no run counts on a part that
  // nothing would run (parts may wait for one another).
  int Parts(std::size_t items, std::size_t perPart);

  // Runs work(part) for every part of `parts` (at most Threads()), part 0 on
  // this thread; returns when all have ended. An exception a part throws is
  // thrown again here then, the lowest part's if several threw. Parts not
  // counted by Parts() may need a helper started here, which throws
  // std::system_error when the system gives no thread.
  void Run(int parts, const std::function<void(int)>& work);

  // Runs work(part, share) for each share of [0, count) cut into `parts`.
  void Share(int parts, std::size_t count, const std::function<void(int, TShare)>& work);

 private:
  // Starts the helpers `parts` parts need that are not running yet, each
  // on another processor than this thread's and told the last round before
  // its own; throws std::system_error when the system gives no more. Called
  // with the lock held.
  void StartHelpers(int parts);
  // Runs part `part` of every round after round `done` that has one.
  void Serve(int part, std::uint64_t done);
  // Runs one part, keeping what it throws.
  void RunPart(const std::function<void(int)>& work, int part) noexcept;

  int threads_;
  std::mutex mutex_;
  std::condition_variable started_, finished_;
  const std::function<void(int)>* work_ = nullptr;
  // Written under the lock; the waiting threads look at the atomic ones
  // before they take it.
  int parts_ = 1;                         // this round's
  std::atomic<std::uint64_t> round_ = 0;  // counts the calls of Run
  std::atomic<int> running_ = 0;          // helpers still on this round's work
  std::atomic<bool> ending_ = false;
  std::vector<std::exception_ptr> thrown_;  // by part, this round
  std::vector<std::thread> helpers_;        // helper k runs part k + 1
  std::optional<cpu_set_t> allowed_;        // processors the helpers may use
  std::chrono::microseconds watch_;         // for the others, before sleeping
};

}  // namespace panel
