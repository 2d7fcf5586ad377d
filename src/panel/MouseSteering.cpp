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
      // An angle typed as an expression turns from its value.
      startAlfa_ = panel_.ReadAs(*panel_.EditAlfa);
      startBeta_ = panel_.ReadAs(*panel_.EditBeta);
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
      ZoomedWindow(panel_.ReadAs(*panel_.EditX1), panel_.ReadAs(*panel_.EditX2),
                   panel_.ReadAs(*panel_.EditY1), panel_.ReadAs(*panel_.EditY2), notches);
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
  // The key works from the values a run reads; a text is written only where
  // it changed both what is typed and that value, so an expression the key
  // leaves alone stays as typed.
  const TViewTexts now = panel_.ViewTexts(), read = panel_.ViewValues();
  const std::optional<TViewTexts> after = KeyedView(key, read, home);
  if (!after) {  // Start's box names the text that is not a number
    panel_.Plocha(nullptr);
    return;
  }
  const auto changed = [&](std::string TViewTexts::*text) {
    return (*after).*text != now.*text && (*after).*text != read.*text;
  };
  const bool turned = changed(&TViewTexts::alfa) || changed(&TViewTexts::beta);
  const bool moved =
      changed(&TViewTexts::x1) || changed(&TViewTexts::x2) || changed(&TViewTexts::y1);
  if (!turned && !moved) return;  // at a limit, or home already
  if (changed(&TViewTexts::alfa)) panel_.EditAlfa->SetText(after->alfa);
  if (changed(&TViewTexts::beta)) panel_.EditBeta->SetText(after->beta);
  if (moved) {
    panel_.EditX1->SetText(after->x1);
    panel_.EditX2->SetText(after->x2);
    panel_.EditY1->SetText(after->y1);
    panel_.SetY2(nullptr);
  }
  runs_.Changed();
}

}  // namespace panel
