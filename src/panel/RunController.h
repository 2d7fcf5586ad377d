// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the windows' long work (Start, the mouse's runs, the turntable) on a
// worker beside the window's thread, one run at a time. A newer run
// supersedes the one in progress: that one is asked to stop at its next
// look at its flag, and whatever it sends to the window from then on is
// dropped. The window's state is written only by the tasks a run sends,
// on the window's thread; the run itself works on copies.

#include <atomic>
#include <functional>
#include <memory>

#include "forms/Application.h"

namespace panel {

// What a run holds on the worker: its stop flag and its way to the window.
class TRunContext {
 public:
  const std::atomic<bool>& StopFlag() const { return *stop_; }
  bool Stopped() const { return stop_->load(); }
  // Runs `task` on the window's thread, unless by then the run has been
  // superseded or stopped, or its controller has gone.
  void ToWindow(std::function<void()> task) const;

 private:
  friend class TRunController;
  struct TShared;
  TRunContext(std::shared_ptr<std::atomic<bool>> stop, std::weak_ptr<TShared> shared,
              unsigned number, forms::Worker& worker)
      : stop_(std::move(stop)), shared_(std::move(shared)), number_(number), worker_(worker) {}

  std::shared_ptr<std::atomic<bool>> stop_;
  std::weak_ptr<TShared> shared_;
  unsigned number_;
  forms::Worker& worker_;
};

class TRunController {
 public:
  using TJob = std::function<void(const TRunContext&)>;

  explicit TRunController(forms::Presenter& presenter);
  ~TRunController() { Close(); }
  TRunController(const TRunController&) = delete;
  TRunController& operator=(const TRunController&) = delete;

  // Supersedes the run in progress, if any, and hands `job` to the worker.
  void Start(TJob job);
  // Stops the run in progress; nothing it sends reaches the window.
  void Stop();
  // A run has started whose tasks have not all reached the window yet.
  bool Running() const;
  // Stops the run in progress and waits for it to end, say before the
  // program ends at once; no run starts after.
  void Close();

 private:
  std::shared_ptr<TRunContext::TShared> shared_;
  std::shared_ptr<std::atomic<bool>> stop_;  // the latest run's
  std::unique_ptr<forms::Worker> worker_;
};

}  // namespace panel
