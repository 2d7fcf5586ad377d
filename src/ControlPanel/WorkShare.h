#pragma once
// Work split into parts that run side by side: how many parts are worth
// starting, the threads that run them, and arrays the parts fill. The parts are pure pieces whose
// results are combined in a fixed order, so their number never changes a
// result.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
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
  // have ended. The work must not throw.
  void Run(const std::function<void(int)>& work);

 private:
  void Serve(int part);

  std::mutex mutex_;
  std::condition_variable started_, finished_;
  const std::function<void(int)>* work_ = nullptr;
  std::uint64_t round_ = 0;  // counts the calls of Run
  int running_ = 0;          // helpers still on this round's work
  bool ending_ = false;
  std::vector<std::thread> helpers_;
};

// An array whose items are each constructed by the part of the work that
// fills them, so that no thread first writes the whole of it.
template <class T>
class TUnfilled {
  static_assert(std::is_trivially_destructible_v<T>);

 public:
  TUnfilled() = default;
  explicit TUnfilled(std::size_t size) : items_(std::allocator<T>().allocate(size)), size_(size) {}
  ~TUnfilled() {
    if (items_) std::allocator<T>().deallocate(items_, size_);
  }
  TUnfilled(TUnfilled&& other) noexcept
      : items_(std::exchange(other.items_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  TUnfilled& operator=(TUnfilled other) noexcept {
    std::swap(items_, other.items_);
    std::swap(size_, other.size_);
    return *this;
  }
  void Fill(std::size_t n, const T& value) { std::construct_at(items_ + n, value); }
  const T& operator[](std::size_t n) const { return items_[n]; }

 private:
  T* items_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace panel
