#pragma once
// Turning and zooming the view with the mouse. Each drag step or wheel
// notch writes the panel's texts at once and asks for a run; runs happen
// one at a time from the message loop, so at most one waits behind the one
// in progress and it reads the latest texts. The runs are quiet (see
// TControl_Panel::RunQuietly); a drag that ends on a setting that fails,
// or a zoom that fails, gets the ordinary Start with its box.

#include <string>

#include "forms/Controls.h"

namespace panel {

class TControl_Panel;

class TMouseSteering {
 public:
  explicit TMouseSteering(TControl_Panel& panel) : panel_(panel) {}

  void Mouse(ui::TMouseAction action, int x, int y);
  void Wheel(int notches);

 private:
  void Drag(int x, int y);
  // Asks for a run of the texts as they will be then, unless one waits.
  void RequestRun();
  void RunLatest();

  TControl_Panel& panel_;
  bool dragging_ = false;
  int startX_ = 0, startY_ = 0;
  std::string startAlfa_, startBeta_;
  bool runWaits_ = false;
  bool lastFailed_ = false;
};

}  // namespace panel
