#pragma once
// Work split into parts that run side by side: how many parts are worth
// starting, and the threads that run them. The parts are pure pieces whose
// results are combined in a fixed order, so their number never changes a
// result.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace panel {

// Parts for `items` pieces of work: `threads` (0: one per core), but no
// more than one for every `perPart` items, so that small runs start none.
int Parts(int threads, std::size_t items, std::size_t perPart);

// Helper threads for one step of a run, kept for all the work it hands
// out: starting a thread for each piece would cost, besides the start, a
// fresh stack and allocation arena to fault in every time.
class TWorkers {
 public:
  explicit TWorkers(int parts);  // starts parts - 1 helpers
  ~TWorkers();                   // ends and joins them
  TWorkers(const TWorkers&) = delete;
  TWorkers& operator=(const TWorkers&) = delete;

  int Parts() const { return static_cast<int>(helpers_.size()) + 1; }

  // Runs work(part) for every part, part 0 on this thread; returns when all
  // have ended. An exception a part throws is thrown again here then, the
  // lowest part's if several threw.
  void Run(const std::function<void(int)>& work);

 private:
  void Serve(int part);
  // Runs one part, keeping what it throws.
  void RunPart(const std::function<void(int)>& work, int part) noexcept;

  std::mutex mutex_;
  std::condition_variable started_, finished_;
  const std::function<void(int)>* work_ = nullptr;
  std::uint64_t round_ = 0;  // counts the calls of Run
  int running_ = 0;          // helpers still on this round's work
  bool ending_ = false;
  std::vector<std::exception_ptr> thrown_;  // by part, this round
  std::vector<std::thread> helpers_;
};

}  // namespace panel
