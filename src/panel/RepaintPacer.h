// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paces the window's repaints during a run: a repaint is shown only when a
// screen frame has passed since the last one shown, so that a long run
// spends its time painting rather than showing, while the user still sees
// the surface grow from back to front. The run's last repaint is always
// shown.

#include <chrono>
#include <functional>

namespace panel {

class TRepaintPacer {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // One frame of a 60 Hz screen.
  static constexpr std::chrono::microseconds kFrame{16667};

  explicit TRepaintPacer(Clock clock = std::chrono::steady_clock::now)
      : clock_(std::move(clock)) {}

  // Whether a repaint asked for now is to be shown.
  bool Due(bool last) {
    const auto now = clock_();
    if (!last && shown_ && now - lastShown_ < kFrame) return false;
    shown_ = true;
    lastShown_ = now;
    return true;
  }

 private:
  Clock clock_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point lastShown_;
};

}  // namespace panel
