#include "render/WorkShare.h"

#include <algorithm>

namespace panel {

int Parts(int threads, std::size_t items, std::size_t perPart) {
  const int cores = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
  return std::max(1, std::min(cores, static_cast<int>(items / perPart) + 1));
}

TWorkers::TWorkers(int parts) : thrown_(std::max(parts, 1)) {
  for (int part = 1; part < parts; ++part) helpers_.emplace_back(&TWorkers::Serve, this, part);
}

TWorkers::~TWorkers() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  started_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void TWorkers::Run(const std::function<void(int)>& work) {
  {
    const std::lock_guard lock(mutex_);
    work_ = &work;
    running_ = static_cast<int>(helpers_.size());
    ++round_;
  }
  started_.notify_all();
  RunPart(work, 0);
  {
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

void TWorkers::RunPart(const std::function<void(int)>& work, int part) noexcept {
  try {
    work(part);
  } catch (...) {
    thrown_[part] = std::current_exception();
  }
}

void TWorkers::Serve(int part) {
  std::uint64_t done = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    started_.wait(lock, [&] { return ending_ || round_ != done; });
    if (ending_) return;
    done = round_;
    const std::function<void(int)>& work = *work_;
    lock.unlock();
    RunPart(work, part);
    lock.lock();
    if (--running_ == 0) finished_.notify_one();
  }
}

}  // namespace panel
