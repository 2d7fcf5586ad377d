// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of our form layer: button, single-line edit, static text,
// panel, image and track bar. A control only holds state; a presentation (Qt windows
// or the headless one) shows it and feeds user actions back through
// Click() and Exit(), which run the handlers under the application's
// fault report.

#include <cstddef>
#include <functional>
#include <string>

#include "image/Bitmap.h"

namespace forms {

class TForm;
class TControl;

// Every handler receives the control or form that raised it.
using TNotifyEvent = std::function<void(TControl* Sender)>;

// The left mouse button going down, the mouse moving while it is held, and
// the button coming up, at (X, Y) on the screen, in pixels.
enum class TMouseAction { Down, Move, Up };
using TMouseEvent = std::function<void(TControl* Sender, TMouseAction Action, int X, int Y)>;
// Notches of the mouse wheel: positive when turned toward the screen.
using TWheelEvent = std::function<void(TControl* Sender, int Notches)>;

struct TFont {
  std::string Name;
  int Height = 10;    // character height in pixels
};

enum class TAlign { None, Client };
enum class ControlKind { Form, Button, Edit, StaticText, Panel, Image, TrackBar };

struct TRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

class TControl {
 public:
  TControl(ControlKind kind, std::string name, TForm* form, TControl* parent);
  virtual ~TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  TForm& Form() const { return *form_; }
  TControl* Parent() const { return parent_; }

  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Width; }
  int Height() const { return bounds_.Height; }
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  const TFont& Font() const { return font_; }
  void SetFont(TFont font);
  // Caption of a button, static text or form; the text of an edit.
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // The tooltip shown while the mouse rests on the control.
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint);
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order) { tabOrder_ = order; }

  // The area inside the control in which aligned children are placed.
  virtual TRect ClientRect() const { return {0, 0, Width(), Height()}; }
  // Places children aligned to the client area.
  void Realign();
  // Gives the control the keyboard focus in its window; an edit shows its
  // text selected, ready to be typed over.
  void SetFocus();

 protected:
  // Tells the presentation that something it shows has changed.
  void Changed();

 private:
  ControlKind kind_;
  std::string name_;
  TForm* form_;
  TControl* parent_;
  TRect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  TAlign align_ = TAlign::None;
  TFont font_;
  std::string text_;
  std::string hint_;
  int tabOrder_ = 0;
};

class TButton : public TControl {
 public:
  TButton(std::string name, TForm* form, TControl* parent)
      : TControl(ControlKind::Button, std::move(name), form, parent) {}
  TNotifyEvent OnClick;
  // The user pressed the button.
  void Click();
};

class TEdit : public TControl {
 public:
  TEdit(std::string name, TForm* form, TControl* parent)
      : TControl(ControlKind::Edit, std::move(name), form, parent) {}
  TNotifyEvent OnExit;
  // The text changed, typed by the user or set by the program.
  TNotifyEvent OnChange;
  // The keyboard focus left the edit for another control of its form.
  void Exit();
  // The user pressed Enter in the edit.
  TNotifyEvent OnEnter;
  void Enter();
  void SetText(std::string text);
  // Gives the edit the keyboard focus with its caret before `character`
  // (counted in characters, not bytes) and nothing selected.
  void FocusAt(std::size_t character);
  // A marked edit is shown tinted: its text deserves a second look.
  bool Marked() const { return marked_; }
  void SetMarked(bool marked);

 private:
  bool marked_ = false;
};

class TStaticText : public TControl {
 public:
  TStaticText(std::string name, TForm* form, TControl* parent)
      : TControl(ControlKind::StaticText, std::move(name), form, parent) {}
};

// A panel with the default one-pixel border inside which aligned children
// are placed.
class TPanel : public TControl {
 public:
  TPanel(std::string name, TForm* form, TControl* parent)
      : TControl(ControlKind::Panel, std::move(name), form, parent) {}
  static constexpr int kBorder = 1;
  TRect ClientRect() const override {
    return {kBorder, kBorder, Width() - 2 * kBorder, Height() - 2 * kBorder};
  }
};

// An image control holding one bitmap.
class TImage : public TControl {
 public:
  TImage(std::string name, TForm* form, TControl* parent)
      : TControl(ControlKind::Image, std::move(name), form, parent) {}
  image::TBitmap Picture;
  // Redraws the control at once from its bitmap.
  void Repaint();
  TMouseEvent OnMouse;
  TWheelEvent OnMouseWheel;
  // The user's mouse over the picture.
  void Mouse(TMouseAction action, int x, int y);
  void MouseWheel(int notches);
};

// A horizontal slider over the whole positions 0 to Max. The program sets
// its position without an event; the user's moves raise OnMove, and letting
// go of it (or a key's or a click's single step) OnRelease after.
class TTrackBar : public TControl {
 public:
  TTrackBar(std::string name, TForm* form, TControl* parent)
      : TControl(ControlKind::TrackBar, std::move(name), form, parent) {}
  static constexpr int Max = 1000;
  int Position() const { return position_; }
  void SetPosition(int position);
  TNotifyEvent OnMove;
  TNotifyEvent OnRelease;
  // The user moved the slider to `position`, or let go of it.
  void Move(int position);
  void Release();

 private:
  int position_ = 0;
};

}  // namespace forms
