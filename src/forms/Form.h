// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A top-level window: client area, position, caption, visibility and the
// controls it owns.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/Controls.h"

namespace forms {

class TApplication;

// A command of a form: an entry of its context menu, a keyboard shortcut
// in the whole window, or both. A command with items is a submenu.
struct TCommand {
  std::string Caption;
  std::string Shortcut = {};  // "Ctrl+S", or empty
  TNotifyEvent OnExecute = {};
  std::vector<TCommand> Items = {};
  bool Enabled = true;
  bool InMenu = true;  // false: only the shortcut
  std::optional<bool> Checked = {};  // a check item's state; none for a plain command
  // The menu of the window's menu bar that shows it too, or empty. A command
  // whose items are the whole of that menu bears the menu's own name.
  std::string Menu = {};
  // A picture the menus show beside the caption, or none.
  std::shared_ptr<const image::TBitmap> Icon = {};
};

class TForm : public TControl {
 public:
  // The window frame around the client area: borders and the title bar.
  static constexpr int kFrameWidth = 8, kFrameHeight = 27;

  TForm(TApplication& application, std::string name);
  ~TForm() override;

  TApplication& Application() const { return application_; }

  int ClientWidth() const { return Width() - kFrameWidth; }
  int ClientHeight() const { return Height() - kFrameHeight; }
  void SetClientWidth(int width) { SetWidth(width + kFrameWidth); }
  void SetClientHeight(int height) { SetHeight(height + kFrameHeight); }
  TRect ClientRect() const override { return {0, 0, ClientWidth(), ClientHeight()}; }
  // Device pixels a pixel of the client area: 2 on a screen scaled by 2.
  double PixelRatio() const { return pixelRatio_; }
  // The presentation gave the window a new client area, say after the user
  // resized or maximised it or moved it to another screen; OnResize follows
  // when its size or pixel ratio changed.
  void Resized(int clientWidth, int clientHeight, double pixelRatio);
  TNotifyEvent OnResize;
  // The least client area the user can shrink the window to.
  int MinClientWidth() const { return minClientWidth_; }
  int MinClientHeight() const { return minClientHeight_; }
  void SetMinClientSize(int width, int height);
  // The window covers the whole screen, without a frame.
  bool FullScreen() const { return fullScreen_; }
  void SetFullScreen(bool fullScreen);

  const std::string& Caption() const { return Text(); }
  void SetCaption(std::string caption) { SetText(std::move(caption)); }
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  // The user closed the window with its close box: closing the main form
  // ends the message loop, any other form is only hidden.
  void Close();

  TNotifyEvent OnCreate;

  // A file dropped onto the window, by its path.
  std::function<void(TForm* Sender, const std::string& Path)> OnDropFile;
  // The user dropped the file at `path` onto the window.
  void DropFile(const std::string& path);

  // The form's commands. Setting them changes the menu's shape; enabling
  // one keeps it.
  const std::vector<TCommand>& Commands() const { return commands_; }
  void SetCommands(std::vector<TCommand> commands);
  // Enables or disables every command of that caption, also in submenus.
  void SetCommandEnabled(const std::string& caption, bool enabled);
  // Checks or unchecks every check item of that caption.
  void SetCommandChecked(const std::string& caption, bool checked);
  // Gives the command its picture.
  void SetCommandIcon(const std::string& caption, std::shared_ptr<const image::TBitmap> icon);
  // Counts the changes of the menu's shape, so that a presentation rebuilds
  // it only then.
  int CommandsRevision() const { return commandsRevision_; }
  // The first command of that caption, also in submenus, or null.
  const TCommand* FindCommand(const std::string& caption) const;
  // The user chose the command of that caption; a disabled one does nothing.
  void Execute(const std::string& caption);

  // Creates a control owned by this form, in declaration order.
  template <class T>
  T* Add(std::string name, TControl* parent = nullptr) {
    auto control = std::make_unique<T>(std::move(name), this, parent ? parent : this);
    T* raw = control.get();
    raw->SetTabOrder(static_cast<int>(controls_.size()));
    controls_.push_back(std::move(control));
    return raw;
  }
  const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }
  TControl* FindControl(const std::string& name) const;

 private:
  TApplication& application_;
  std::vector<std::unique_ptr<TControl>> controls_;
  std::vector<TCommand> commands_;
  int commandsRevision_ = 0;
  double pixelRatio_ = 1;
  TRect reported_{0, 0, -1, -1};  // the client area the presentation last reported
  int minClientWidth_ = 0, minClientHeight_ = 0;
  bool fullScreen_ = false;
};

}  // namespace forms
