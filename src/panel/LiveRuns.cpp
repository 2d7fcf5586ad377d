// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/LiveRuns.h"

#include "panel/ControlPanel.h"

namespace panel {

void TLiveRuns::Changed() {
  if (!held_) {  // a run left from before is superseded, its end never comes
    held_ = true;
    runPending_ = behind_ = lastFailed_ = false;
  }
  if (runPending_) {
    behind_ = true;
    return;
  }
  StartRun();
}

void TLiveRuns::LetGo() {
  if (!held_) return;
  held_ = false;
  if (behind_) return StartRun();  // supersedes the run in progress
  // The control stopped on a setting whose run already failed quietly.
  if (!runPending_ && lastFailed_) panel_.Plocha(nullptr);
}

void TLiveRuns::StartRun() {
  runPending_ = true;
  behind_ = false;
  panel_.RunQuietly([this] { Ran(); });
}

void TLiveRuns::Ran() {
  runPending_ = false;
  if (behind_) {  // an old setting: its picture or failure is passed by
    StartRun();
    return;
  }
  lastFailed_ = panel_.Run.end != TRunOutcome::End::Painted;
  if (lastFailed_ && !held_) panel_.Plocha(nullptr);
}

}  // namespace panel
