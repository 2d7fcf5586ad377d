// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turning and zooming the view with the mouse. Each drag step or wheel
// notch writes the panel's texts at once and runs them: a wheel notch and
// the drag's last position supersede the run in progress, a drag step
// waits for it to finish and then runs the latest position. The latest
// position wins. The runs are
// quiet (see TControl_Panel::RunQuietly); a drag that ends on a setting
// that fails, or a zoom that fails, gets the ordinary Start with its box.
// The view window's keys take the same path as a wheel notch.

#include <string>

#include "forms/Controls.h"
#include "panel/ViewKeys.h"

namespace panel {

class TControl_Panel;

class TMouseSteering {
 public:
  explicit TMouseSteering(TControl_Panel& panel) : panel_(panel) {}

  void Mouse(forms::TMouseAction action, int x, int y);
  void Wheel(int notches);
  // `home` is where Home goes.
  void Key(const TViewKey& key, const TViewTexts& home);

 private:
  void Drag(int x, int y);
  // Starts a quiet run of the texts as they are now, or during a drag
  // once the run in progress ends.
  void RequestRun();
  void StartRun();
  // The latest run's end has reached the panel.
  void Ran();

  TControl_Panel& panel_;
  bool dragging_ = false;
  int startX_ = 0, startY_ = 0;
  std::string startAlfa_, startBeta_;
  bool runPending_ = false;
  bool behind_ = false;  // the texts moved on after the run in progress started
  bool lastFailed_ = false;
};

}  // namespace panel
