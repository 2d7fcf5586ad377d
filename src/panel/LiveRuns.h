// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Quiet runs that follow a control the user holds and moves, say a
// slider: each change asks for a run of the panel's texts as they are now.
// While the control is held the run in progress is let finish, so that
// pictures keep coming however fast the control moves (were each change to
// supersede the run, none would finish until the hand rests); the latest
// change then runs, superseding the older ones that waited. Letting go
// supersedes the run in progress with the last change. A setting that
// fails once the control is let go gets the ordinary Start with its box.

namespace panel {

class TControl_Panel;

class TLiveRuns {
 public:
  explicit TLiveRuns(TControl_Panel& panel) : panel_(panel) {}

  // The control changed; the first change after a let-go takes hold.
  void Changed();
  // The user let go of the control.
  void LetGo();
  bool Held() const { return held_; }

 private:
  void StartRun();
  // The latest run's end has reached the panel.
  void Ran();

  TControl_Panel& panel_;
  bool held_ = false;
  bool runPending_ = false;
  bool behind_ = false;  // the control moved on after the run in progress started
  bool lastFailed_ = false;
};

}  // namespace panel
