// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Quiet runs (see TControl_Panel::RunQuietly) that follow the user's hand:
// a drag in the view window, a slider, a wheel notch, a key. Each change
// asks for a run of the panel's texts as they are now. While the user
// holds on (a drag, a slide), the run in progress is let finish, so that
// pictures keep coming however fast the hand moves: were each change to
// supersede the run, none would finish until the hand rests. The latest
// change then runs, and the older ones that waited are passed by. Letting
// go, and any change made without holding on, supersedes the run in
// progress. A setting that fails once the user has let go gets the
// ordinary Start with its box.

namespace panel {

class TControl_Panel;

class TLiveRuns {
 public:
  explicit TLiveRuns(TControl_Panel& panel) : panel_(panel) {}

  // The user takes hold; a run left from before is superseded by the next.
  void Hold();
  bool Held() const { return held_; }
  // The panel's texts changed: run them now, or once the run in progress
  // ends while the user holds on.
  void Changed();
  // The latest change cannot be run at all (no angle to turn from, say):
  // letting go gets Start's box.
  void Failed() { lastFailed_ = true; }
  // The user let go.
  void LetGo();

 private:
  void StartRun();
  // The latest run's end has reached the panel.
  void Ran();

  TControl_Panel& panel_;
  bool held_ = false;
  bool runPending_ = false;
  bool behind_ = false;  // the texts moved on after the run in progress started
  bool lastFailed_ = false;
};

}  // namespace panel
