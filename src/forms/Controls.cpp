// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/Controls.h"

#include <algorithm>

#include "forms/Application.h"
#include "forms/Form.h"

namespace forms {

// Keeps each control's state and passes traffic both ways between it and the presenter. Setters
// store a value and report through Changed, which reaches the presenter by way of the form's
// application. User actions such as Click or Mouse run their handlers inside Dispatch, so a
// floating-point fault ends the handler and not the program. Resizing flows downward: SetBounds
// realigns the children, whose own SetBounds realigns theirs.
TControl::TControl(ControlKind kind, std::string name, TForm* form, TControl* parent)
    : kind_(kind), name_(std::move(name)), form_(form), parent_(parent) {}

void TControl::SetBounds(int left, int top, int width, int height) {
  const TRect bounds{left, top, width, height};
  // Unchanged bounds stop here, so a repeated layout neither notifies the presenter nor descends
  // into the children.
  if (bounds.Left == bounds_.Left && bounds.Top == bounds_.Top && bounds.Width == bounds_.Width &&
      bounds.Height == bounds_.Height)
    return;
  bounds_ = bounds;
  Changed();
  Realign();
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  Changed();
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Changed();
}

void TControl::SetAlign(TAlign align) {
  align_ = align;
  // A form has no parent, so nothing is placed for it. Going back to None leaves the bounds last
  // given.
  if (parent_ && parent_ != this) parent_->Realign();
}

void TControl::SetFont(TFont font) {
  font_ = std::move(font);
  Changed();
}

void TControl::SetText(std::string text) {
  text_ = std::move(text);
  Changed();
}

void TControl::SetHint(std::string hint) {
  hint_ = std::move(hint);
  Changed();
}

// The form's list is flat, hence the test of the parent. A panel of 100 by 50 gives its Client
// child 1, 1, 98, 48; several such children would all get that same area.
void TControl::Realign() {
  const TRect client = ClientRect();
  for (const auto& child : form_->Controls())
    if (child->Parent() == this && child->Align() == TAlign::Client)
      child->SetBounds(client.Left, client.Top, client.Width, client.Height);
}

void TControl::SetFocus() { form_->Application().GetPresenter().Focus(*this, std::nullopt); }

void TEdit::FocusAt(std::size_t character) {
  Form().Application().GetPresenter().Focus(*this, character);
}

void TControl::Changed() { form_->Application().GetPresenter().ControlChanged(*this); }

void TButton::Click() {
  Form().Application().Dispatch([this] {
    if (OnClick) OnClick(this);
  });
}

void TEdit::Exit() {
  Form().Application().Dispatch([this] {
    if (OnExit) OnExit(this);
  });
}

void TEdit::Enter() {
  Form().Application().Dispatch([this] {
    if (OnEnter) OnEnter(this);
  });
}

// Hides the base method, which is not virtual: a call through a TControl changes the text without
// raising OnChange.
void TEdit::SetText(std::string text) {
  TControl::SetText(std::move(text));
  if (OnChange) OnChange(this);
}

void TEdit::SetMarked(bool marked) {
  marked_ = marked;
  Changed();
}

void TImage::Repaint() { Form().Application().GetPresenter().Repaint(*this); }

void TImage::Mouse(TMouseAction action, int x, int y) {
  Form().Application().Dispatch([&] {
    if (OnMouse) OnMouse(this, action, x, y);
  });
}

void TImage::MouseWheel(int notches) {
  Form().Application().Dispatch([&] {
    if (OnMouseWheel) OnMouseWheel(this, notches);
  });
}

void TTrackBar::SetPosition(int position) {
  position = std::clamp(position, 0, Max);
  if (position == position_) return;
  position_ = position;
  Changed();
}

void TTrackBar::Move(int position) {
  Form().Application().Dispatch([&] {
    // Set first, so that OnMove reads the clamped position: 1200 arrives as 1000. OnMove runs even
    // when the position stays the same.
    SetPosition(position);
    if (OnMove) OnMove(this);
  });
}

void TTrackBar::Release() {
  Form().Application().Dispatch([this] {
    if (OnRelease) OnRelease(this);
  });
}

}  // namespace forms
