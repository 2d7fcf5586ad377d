// SPDX-License-Identifier: GPL-3.0-or-later
// The window shows a run's repaints at most once a screen frame, and always
// the last one.

#include <gtest/gtest.h>

#include <vector>

#include "panel/RepaintPacer.h"

namespace {

using namespace std::chrono_literals;

TEST(RepaintPacer, ShowsOneRepaintAFrameAndAlwaysTheLast) {
  struct Ask {
    std::chrono::microseconds at;
    bool last;
    bool shown;
  };
  const Ask asks[] = {
      {0us, false, true},       // the first is shown at once
      {5000us, false, false},   // within the frame
      {16000us, false, false},
      {16667us, false, true},   // a frame after the last shown
      {20000us, false, false},
      {21000us, true, true},    // the last of the run, however soon
      {22000us, false, false},  // and the frame counts from it
  };
  std::chrono::steady_clock::time_point now{};
  panel::TRepaintPacer pacer([&] { return now; });
  for (const Ask& ask : asks) {
    now = std::chrono::steady_clock::time_point{} + ask.at;
    EXPECT_EQ(pacer.Due(ask.last), ask.shown) << ask.at.count() << " us";
  }
}

}  // namespace
