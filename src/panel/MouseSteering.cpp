// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/MouseSteering.h"

#include "panel/ControlPanel.h"
#include "panel/MouseView.h"

namespace panel {

using render::TRunOutcome;

void TMouseSteering::Mouse(forms::TMouseAction action, int x, int y) {
  switch (action) {
    case forms::TMouseAction::Down:
      runs_.Hold();
      startX_ = x;
      startY_ = y;
      startAlfa_ = panel_.EditAlfa->Text();
      startBeta_ = panel_.EditBeta->Text();
      break;
    case forms::TMouseAction::Move:
      if (runs_.Held()) Drag(x, y);
      break;
    case forms::TMouseAction::Up:
      if (!runs_.Held()) break;
      Drag(x, y);
      runs_.LetGo();
      break;
  }
}

void TMouseSteering::Drag(int x, int y) {
  const std::optional<TAngleTexts> angles =
      DraggedAngles(startAlfa_, startBeta_, x - startX_, y - startY_);
  if (!angles) {  // no angle to turn from: the drag ends on Start's box
    runs_.Failed();
    return;
  }
  if (angles->alfa == panel_.EditAlfa->Text() && angles->beta == panel_.EditBeta->Text()) return;
  panel_.EditAlfa->SetText(angles->alfa);
  panel_.EditBeta->SetText(angles->beta);
  runs_.Changed();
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
  runs_.Changed();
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
  runs_.Changed();
}

}  // namespace panel
