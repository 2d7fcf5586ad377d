// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turning and zooming the view with the mouse. Each drag step or wheel
// notch writes the panel's texts at once and runs them as TLiveRuns does:
// a drag is held, a wheel notch is not. A drag that ends on a setting that
// fails, or a zoom that fails, gets the ordinary Start with its box. The
// view window's keys take the same path as a wheel notch.

#include <string>

#include "forms/Controls.h"
#include "panel/LiveRuns.h"
#include "panel/ViewKeys.h"

namespace panel {

class TControl_Panel;

class TMouseSteering {
 public:
  explicit TMouseSteering(TControl_Panel& panel) : panel_(panel), runs_(panel) {}

  void Mouse(forms::TMouseAction action, int x, int y);
  void Wheel(int notches);
  // `home` is where Home goes.
  void Key(const TViewKey& key, const TViewTexts& home);

 private:
  void Drag(int x, int y);

  TControl_Panel& panel_;
  TLiveRuns runs_;
  int startX_ = 0, startY_ = 0;
  std::string startAlfa_, startBeta_;
};

}  // namespace panel
