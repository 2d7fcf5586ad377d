// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/Form.h"

#include "forms/Application.h"

namespace forms {

using image::TBitmap;

TForm::TForm(TApplication& application, std::string name)
    : TControl(ControlKind::Form, std::move(name), this, nullptr), application_(application) {
  SetVisible(false);  // shown when its creation completes
}

TForm::~TForm() { application_.GetPresenter().FormDestroyed(*this); }

void TForm::Close() {
  if (application_.MainForm() == this)
    application_.Terminate();
  else
    Hide();
}

void TForm::Resized(int clientWidth, int clientHeight, double pixelRatio) {
  // Against the last report, not the form's size: the program may have
  // sized the form itself before its window followed.
  const TRect reported{0, 0, clientWidth, clientHeight};
  const bool changed = reported.Width != reported_.Width || reported.Height != reported_.Height ||
                       pixelRatio != pixelRatio_;
  reported_ = reported;
  pixelRatio_ = pixelRatio;
  // Both sides at once: a half-changed size shown would resize the window
  // back in between.
  SetBounds(Left(), Top(), clientWidth + kFrameWidth, clientHeight + kFrameHeight);
  if (changed && OnResize) application_.Dispatch([this] { OnResize(this); });
}

void TForm::SetMinClientSize(int width, int height) {
  minClientWidth_ = width;
  minClientHeight_ = height;
  Changed();
}

void TForm::SetFullScreen(bool fullScreen) {
  fullScreen_ = fullScreen;
  Changed();
}

void TForm::SetCommands(std::vector<TCommand> commands) {
  commands_ = std::move(commands);
  ++commandsRevision_;
  Changed();
}

namespace {
// Applies `change` to every command of that caption, also in submenus.
template <class Change>
void ChangeCommands(std::vector<TCommand>& commands, const std::string& caption, Change change) {
  for (TCommand& command : commands) {
    if (command.Caption == caption) change(command);
    ChangeCommands(command.Items, caption, change);
  }
}
}  // namespace

void TForm::SetCommandEnabled(const std::string& caption, bool enabled) {
  ChangeCommands(commands_, caption, [enabled](TCommand& c) { c.Enabled = enabled; });
  Changed();
}

void TForm::SetCommandChecked(const std::string& caption, bool checked) {
  ChangeCommands(commands_, caption, [checked](TCommand& c) {
    if (c.Checked) c.Checked = checked;
  });
  Changed();
}

void TForm::SetCommandIcon(const std::string& caption, std::shared_ptr<const TBitmap> icon) {
  ChangeCommands(commands_, caption, [&icon](TCommand& c) { c.Icon = icon; });
  Changed();
}

namespace {
const TCommand* Find(const std::vector<TCommand>& commands, const std::string& caption) {
  for (const TCommand& command : commands) {
    if (command.Caption == caption) return &command;
    if (const TCommand* inner = Find(command.Items, caption)) return inner;
  }
  return nullptr;
}
}  // namespace

const TCommand* TForm::FindCommand(const std::string& caption) const {
  return Find(commands_, caption);
}

void TForm::Execute(const std::string& caption) {
  const TCommand* command = FindCommand(caption);
  if (!command || !command->Enabled || !command->OnExecute) return;
  // A copy: the handler may replace the form's commands.
  const TNotifyEvent handler = command->OnExecute;
  application_.Dispatch([&] { handler(this); });
}

void TForm::DropFile(const std::string& path) {
  if (OnDropFile) application_.Dispatch([&] { OnDropFile(this, path); });
}

TControl* TForm::FindControl(const std::string& name) const {
  for (const auto& control : controls_)
    if (control->Name() == name) return control.get();
  return nullptr;
}

}  // namespace forms
