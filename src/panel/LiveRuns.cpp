// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/LiveRuns.h"

#include "panel/ControlPanel.h"

namespace panel {

void TLiveRuns::Hold() {
  held_ = true;
  runPending_ = behind_ = lastFailed_ = false;
}

void TLiveRuns::Changed() {
  if (held_ && runPending_) {
    behind_ = true;
    return;
  }
  StartRun();
}

void TLiveRuns::LetGo() {
  if (!held_) return;
  held_ = false;
  if (behind_) StartRun();  // supersedes the run in progress
  // The hand stopped on a setting whose run already failed quietly.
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
  lastFailed_ = panel_.Run.end != render::TRunOutcome::End::Painted;
  // Once let go, the failing setting is the one the user stays on.
  if (lastFailed_ && !held_) panel_.Plocha(nullptr);
}

}  // namespace panel
