// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A thread of the program's own beside the window's: long work goes there
// so that the windows keep answering the user. What the work produces
// travels back to the window's thread as tasks.

#include <functional>

namespace forms {

class Worker {
 public:
  virtual ~Worker() = default;  // waits for the work in hand to end
  // Hands `work` over; it runs after the work handed over before it.
  virtual void Run(std::function<void()> work) = 0;
  // From the work: runs `task` on the window's thread, after the events
  // waiting there; tasks arrive in the order they were sent.
  virtual void ToWindow(std::function<void()> task) = 0;
};

}  // namespace forms
