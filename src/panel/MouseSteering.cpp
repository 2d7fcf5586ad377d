// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/MouseSteering.h"

#include "panel/ControlPanel.h"
#include "panel/MouseView.h"

namespace panel {

using render::TRunOutcome;

void TMouseSteering::Mouse(forms::TMouseAction action, int x, int y) {
  switch (action) {
    case forms::TMouseAction::Down:
      dragging_ = true;
      runPending_ = false;
      behind_ = false;
      lastFailed_ = false;
      startX_ = x;
      startY_ = y;
      startAlfa_ = panel_.EditAlfa->Text();
      startBeta_ = panel_.EditBeta->Text();
      break;
    case forms::TMouseAction::Move:
      if (dragging_) Drag(x, y);
      break;
    case forms::TMouseAction::Up:
      if (!dragging_) break;
      dragging_ = false;
      Drag(x, y);  // the last position supersedes a run in progress
      if (behind_) StartRun();
      // The drag ended on a setting whose run already failed quietly.
      if (!runPending_ && lastFailed_) panel_.Plocha(nullptr);
      break;
  }
}

void TMouseSteering::Drag(int x, int y) {
  const std::optional<TAngleTexts> angles =
      DraggedAngles(startAlfa_, startBeta_, x - startX_, y - startY_);
  if (!angles) {  // no angle to turn from: the drag ends on Start's box
    lastFailed_ = true;
    return;
  }
  if (angles->alfa == panel_.EditAlfa->Text() && angles->beta == panel_.EditBeta->Text()) return;
  panel_.EditAlfa->SetText(angles->alfa);
  panel_.EditBeta->SetText(angles->beta);
  RequestRun();
}

void TMouseSteering::Wheel(int notches) {
  if (notches == 0) return;
  const std::optional<TWindowTexts> window =
      ZoomedWindow(panel_.EditX1->Text(), panel_.EditX2->Text(), panel_.EditY1->Text(),
                   panel_.EditY2->Text(), notches);
  if (!window) {  // no window to zoom: Start's box names the edge
    panel_.Plocha(nullptr);
    return;
  }
  panel_.EditX1->SetText(window->x1);
  panel_.EditX2->SetText(window->x2);
  panel_.EditY1->SetText(window->y1);
  panel_.SetY2(nullptr);
  RequestRun();
}

void TMouseSteering::Key(const TViewKey& key, const TViewTexts& home) {
  const TViewTexts now = panel_.ViewTexts();
  const std::optional<TViewTexts> after = KeyedView(key, now, home);
  if (!after) {  // Start's box names the text that is not a number
    panel_.Plocha(nullptr);
    return;
  }
  if (*after == now) return;  // at a limit, or home already
  panel_.EditAlfa->SetText(after->alfa);
  panel_.EditBeta->SetText(after->beta);
  if (after->x1 != now.x1 || after->x2 != now.x2 || after->y1 != now.y1) {
    panel_.EditX1->SetText(after->x1);
    panel_.EditX2->SetText(after->x2);
    panel_.EditY1->SetText(after->y1);
    panel_.SetY2(nullptr);
  }
  RequestRun();
}

void TMouseSteering::RequestRun() {
  // During a drag the run in progress is let finish, so that pictures keep
  // coming however fast the mouse moves: were each move to supersede it,
  // none would finish until the mouse rests. The latest position follows.
  if (dragging_ && runPending_) {
    behind_ = true;
    return;
  }
  StartRun();
}

void TMouseSteering::StartRun() {
  runPending_ = true;
  behind_ = false;
  panel_.RunQuietly([this] { Ran(); });
}

void TMouseSteering::Ran() {
  runPending_ = false;
  if (behind_) {  // an old position: its picture or failure is passed by
    StartRun();
    return;
  }
  lastFailed_ = panel_.Run.end != TRunOutcome::End::Painted;
  // Outside a drag the failing setting is the one the user stays on.
  if (lastFailed_ && !dragging_) panel_.Plocha(nullptr);
}

}  // namespace panel
