// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object: creates forms, runs the message loop, reports
// floating-point faults that end a handler, and shows the modal error box.
// What the user sees is left to a Presenter.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "numeric/FloatFault.h"
#include "forms/Form.h"
#include "forms/Worker.h"

namespace forms {

// A modal message box: the error box of the program, or the default report
// of a fault that ended a handler, both with the error icon; or a help
// card or the About box, with the information icon; each with one OK.
struct MessageBox {
  enum class Kind { Error, FaultReport, Information };
  Kind kind;
  std::string caption;
  std::string text;  // UTF-8
  // Its lines after the first line up characters, as a caret under a
  // formula does, so they are shown in a font of fixed pitch.
  bool aligned = false;
  // An error box may offer a second button beside OK, with this caption;
  // `onOffer` runs once the box has closed, when the user pressed it.
  std::string offer{};
  std::function<void()> onOffer{};
};

// What Animate… asks: the parameter, by its place among `parameters`, the
// range it moves over, the number of frames and the file to write.
struct AnimationAsk {
  std::vector<std::string> parameters;
  int parameter = 0;
  std::string from, to;
  int frames = 0, minFrames = 0, maxFrames = 0;
  std::string path;
  bool operator==(const AnimationAsk&) const = default;
};

// A long task's progress on screen, with a Cancel button; it goes from the
// screen when this object goes.
class ProgressView {
 public:
  virtual ~ProgressView() = default;
  // Shows `done` steps finished.
  virtual void Advance(int done) = 0;
};

// The size and anti-aliasing of a picture to save, each side from `least`
// to `most` pixels and the anti-aliasing from 1 to `mostAntialias`.
struct PictureShapeChoice {
  int width = 0, height = 0, antialias = 1;
  int least = 1, most = 1, mostAntialias = 1;
};

// One way of showing the forms: Qt windows, or nothing at all.
class Presenter {
 public:
  virtual ~Presenter() = default;
  // A form and its controls exist; called before its creation handler runs.
  virtual void FormCreated(TForm& form) = 0;
  // A form and its controls are about to go; whatever shows them must go
  // first, since it refers to them.
  virtual void FormDestroyed(TForm&) {}
  // A property of a form or control changed.
  virtual void ControlChanged(TControl& control) = 0;
  // Redraws an image control at once.
  virtual void Repaint(TImage& image) = 0;
  // Shows a modal box and returns when the user has closed it.
  virtual void ShowMessageBox(const MessageBox& box) = 0;
  // Gives a control the keyboard focus (see TControl::SetFocus); an edit
  // shows its text selected, or with `caret` its caret before that
  // character and nothing selected.
  virtual void Focus(TControl& control, std::optional<std::size_t> caret) = 0;
  // Brings a form's window to the front with the keyboard focus where it
  // was last in that window.
  virtual void Activate(TForm& form) = 0;
  // Opens a form's context menu as the keyboard does, in the middle of its
  // window.
  virtual void ShowMenu(TForm& form) = 0;
  // Asks in a modal dialog for the name of a file to save, offering
  // `suggested` (a name, or a path whose folder the dialog opens in); its
  // extension tells a picture, an animation and a scene apart. With
  // `shape`, the dialog also offers the picture's size and anti-aliasing,
  // starting from those given, and sets them as chosen. Nothing when the
  // user cancels.
  virtual std::optional<std::string> AskSaveName(const std::string& suggested,
                                                 PictureShapeChoice* shape = nullptr) = 0;
  // Asks in a modal dialog for a scene file or a picture to open, starting
  // in the folder of `near` (a path, or empty); nothing when the user cancels.
  virtual std::optional<std::string> AskOpenName(const std::string& near) = 0;
  // Asks in a modal dialog over the window of `owner` what to animate,
  // proposing `proposed`; nothing when the user cancels.
  virtual std::optional<AnimationAsk> AskAnimation(TForm& owner, const AnimationAsk& proposed) = 0;
  // Shows the progress of a task of `total` steps, titled `title`, modal for
  // the window of `owner`, until the returned view goes. A press of Cancel
  // calls `cancel`, which may destroy the view.
  virtual std::unique_ptr<ProgressView> ShowProgress(TForm& owner, const std::string& title,
                                                     int total,
                                                     std::function<void()> cancel) = 0;
  // Puts a copy of the picture on the clipboard as an image.
  virtual void CopyPicture(const image::TBitmap& picture) = 0;
  // Runs `task` from the message loop, after the events waiting now.
  virtual void Post(std::function<void()> task) = 0;
  // The same once `delay` has passed; a presentation without a clock posts
  // it at once.
  virtual void PostLater(std::chrono::milliseconds /*delay*/, std::function<void()> task) {
    Post(std::move(task));
  }
  // A worker of its own for the caller's long work.
  virtual std::unique_ptr<Worker> NewWorker() = 0;
  // Runs the message loop until Quit; returns the exit code.
  virtual int Run() = 0;
  virtual void Quit() = 0;
  // Ends the program at once with the given exit code.
  [[noreturn]] virtual void Halt(int code) = 0;
};

class TApplication {
 public:
  explicit TApplication(Presenter& presenter, std::string title = "Tessaline");
  ~TApplication();

  // Creates a form, stores it in `reference` before its creation handler
  // runs, and makes the first form whose creation completes the main form.
  template <class T>
  void CreateForm(T*& reference) {
    auto form = std::make_unique<T>(*this);
    reference = form.get();
    forms_.push_back(std::move(form));
    Completed(*reference);
  }

  TForm* MainForm() const { return mainForm_; }
  Presenter& GetPresenter() const { return presenter_; }
  const std::string& Title() const { return title_; }

  int Run();
  // Ends the message loop.
  void Terminate();
  [[noreturn]] void Halt(int code);

  // Runs an event handler; a floating-point fault ends it and is shown in
  // the default report, after which the program goes on.
  void Dispatch(const std::function<void()>& handler);
  // `detail`, when given, is a line of its own under the fault's text.
  void ShowFaultReport(numeric::FloatFault fault, const std::string& detail = "");
  // The modal error box: caption "Error", error icon, one OK button.
  void ShowError(const std::string& text, bool aligned = false);
  // The error box with a second button, `offer`, that runs `onOffer`.
  void ShowError(const std::string& text, bool aligned, std::string offer,
                 std::function<void()> onOffer);
  // Runs a handler later from the message loop (see Presenter::Post).
  void Post(std::function<void()> handler);

 private:
  void Completed(TForm& form);

  Presenter& presenter_;
  std::string title_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
};

}  // namespace forms
