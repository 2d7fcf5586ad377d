// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/RunController.h"

namespace panel {

// The controller's side that the window's tasks look at: which run is the
// latest, and whether it has sent its last task. Read and written on the
// window's thread only.
struct TRunContext::TShared {
  unsigned latest = 0;
  bool running = false;
};

void TRunContext::ToWindow(std::function<void()> task) const {
  worker_.ToWindow([shared = shared_, number = number_, task = std::move(task)] {
    const std::shared_ptr<TShared> alive = shared.lock();
    if (alive && alive->latest == number) task();
  });
}

TRunController::TRunController(forms::Presenter& presenter)
    : shared_(std::make_shared<TRunContext::TShared>()), worker_(presenter.NewWorker()) {}

void TRunController::Close() {
  Stop();
  worker_.reset();  // waits for the run to see its flag
}

void TRunController::Start(TJob job) {
  if (!worker_) return;  // closed
  Stop();
  stop_ = std::make_shared<std::atomic<bool>>(false);
  const unsigned number = ++shared_->latest;
  shared_->running = true;
  const TRunContext run(stop_, shared_, number, *worker_);
  // After the job's own tasks, a last one says it has ended.
  worker_->Run([run, job = std::move(job)] {
    if (!run.Stopped()) job(run);
    run.ToWindow([shared = run.shared_] {
      if (const std::shared_ptr<TRunContext::TShared> alive = shared.lock()) alive->running = false;
    });
  });
}

void TRunController::Stop() {
  if (stop_) stop_->store(true);
  ++shared_->latest;  // whatever the run sends from now on is dropped
  shared_->running = false;
}

bool TRunController::Running() const { return shared_->running; }

}  // namespace panel
