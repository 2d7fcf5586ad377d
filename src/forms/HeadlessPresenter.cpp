// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/HeadlessPresenter.h"

#include <thread>

namespace forms {

// Plays the user and the window for a caller that has neither. Dialogs record what they were asked
// and return answers set beforehand, while tasks wait in one queue guarded by a mutex. A threaded
// worker sends its results through that queue, so they run on whichever thread calls RunPosted or
// RunPostedUntil; an inline worker bypasses it.
void HeadlessPresenter::Repaint(TImage& image) {
  ++repaints;
  if (onRepaint) onRepaint(image);
}

std::optional<std::string> HeadlessPresenter::AskSaveName(const std::string& suggested,
                                                          PictureShapeChoice* shape) {
  saveSuggestions.push_back(suggested);
  if (shape) {
    // Recorded before the answer overwrites it, so the list holds what was offered.
    shapeSuggestions.push_back(*shape);
    // Without a save name the dialog counts as cancelled, and the caller's shape stays as it was.
    if (shapeAnswer && saveAnswer) *shape = *shapeAnswer;
  }
  return saveAnswer;
}

std::optional<std::string> HeadlessPresenter::AskOpenName(const std::string& near) {
  openNear.push_back(near);
  return openAnswer;
}

namespace {

// Records into the presenter's list by index: later progress may grow it.
// Reaching the step the caller chose presses Cancel.
class RecordedProgress : public ProgressView {
 public:
  RecordedProgress(HeadlessPresenter& presenter, std::size_t index, std::function<void()> cancel)
      : presenter_(presenter), index_(index), cancel_(std::move(cancel)) {}
  // The record outlives the view, but the presenter must outlive both.
  ~RecordedProgress() override { presenter_.progress[index_].closed = true; }
  void Advance(int done) override {
    presenter_.progress[index_].steps.push_back(done);
    // At or past the chosen step: with cancelAt 3, a task that jumps from 2 to 5 is still
    // cancelled, and a later Advance on a surviving view cancels again.
    if (!presenter_.cancelAt || done < *presenter_.cancelAt) return;
    const std::function<void()> cancel = cancel_;  // cancelling may destroy this view
    if (cancel) cancel();
  }

 private:
  HeadlessPresenter& presenter_;
  std::size_t index_;
  std::function<void()> cancel_;
};

// Runs the work at once, and sends its results to the window, which is
// this same thread, at once too.
class InlineWorker : public Worker {
 public:
  void Run(std::function<void()> work) override { work(); }
  void ToWindow(std::function<void()> task) override { task(); }
};

// One thread taking the work in order; results are posted to the caller.
class ThreadWorker : public Worker {
 public:
  explicit ThreadWorker(HeadlessPresenter& presenter) : presenter_(presenter) {}
  // The flag is set under the lock, so Serve cannot miss it between testing its condition and
  // going to sleep. The join then waits for work already running to finish.
  ~ThreadWorker() override {
    {
      const std::lock_guard lock(mutex_);
      ending_ = true;
    }
    handed_.notify_one();
    thread_.join();
  }
  void Run(std::function<void()> work) override {
    {
      const std::lock_guard lock(mutex_);
      work_.push_back(std::move(work));
    }
    handed_.notify_one();
  }
  void ToWindow(std::function<void()> task) override { presenter_.Post(std::move(task)); }

 private:
  // Work still waiting at the end is dropped: its caller has gone.
  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      handed_.wait(lock, [this] { return ending_ || !work_.empty(); });
      // Tested before the queue is touched, which is what drops the waiting work.
      if (ending_) return;
      const std::function<void()> work = std::move(work_.front());
      work_.pop_front();
      // Unlocked while the work runs, so that Run can queue more and the destructor can set its
      // flag without waiting for the lock.
      lock.unlock();
      work();
      lock.lock();
    }
  }

  HeadlessPresenter& presenter_;
  std::mutex mutex_;
  std::condition_variable handed_;
  std::deque<std::function<void()>> work_;
  bool ending_ = false;
  std::thread thread_{[this] { Serve(); }};  // last: it uses the members above
};

}  // namespace

std::unique_ptr<ProgressView> HeadlessPresenter::ShowProgress(TForm&, const std::string& title,
                                                              int total,
                                                              std::function<void()> cancel) {
  progress.push_back({title, total, {}, false});
  return std::make_unique<RecordedProgress>(*this, progress.size() - 1, std::move(cancel));
}

void HeadlessPresenter::Post(std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    posted_.push_back(std::move(task));
  }
  arrived_.notify_all();
}

std::unique_ptr<Worker> HeadlessPresenter::NewWorker() {
  if (threads) return std::make_unique<ThreadWorker>(*this);
  return std::make_unique<InlineWorker>();
}

// The queue is tested before any waiting, so a task already there is returned even when `until`
// has passed. The task is handed back to run after the lock is released, since it may call Post,
// which takes the same mutex.
std::function<void()> HeadlessPresenter::NextPosted(std::chrono::steady_clock::time_point until) {
  std::unique_lock lock(mutex_);
  arrived_.wait_until(lock, until, [this] { return !posted_.empty(); });
  if (posted_.empty()) return {};
  std::function<void()> task = std::move(posted_.front());
  posted_.pop_front();
  return task;
}

// A deadline of now means no waiting: results a worker thread has yet to post are left for a later
// call.
void HeadlessPresenter::RunPosted() {
  while (const std::function<void()> task = NextPosted(std::chrono::steady_clock::now())) task();
}

bool HeadlessPresenter::RunPostedUntil(const std::function<bool()>& done,
                                       std::chrono::milliseconds limit) {
  // One deadline for the whole call: with a limit of 500 ms, tasks that took 300 leave 200 for
  // waiting. It does not interrupt a running task.
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    const std::function<void()> task = NextPosted(until);
    // Asked once more, because a worker thread may have made it true without posting anything.
    if (!task) return done();
    task();
  }
  return true;
}

}  // namespace forms
