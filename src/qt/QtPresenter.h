// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Our forms as Qt widgets: a top-level window for every form and a child
// widget for each of its controls, kept in step with the controls' state.

#include <functional>
#include <string>
#include <unordered_map>

#include <QString>

#include "forms/Application.h"

class QDialog;
class QFileDialog;
class QMessageBox;
class QProgressDialog;
class QWidget;

namespace qt {

class QtPresenter : public forms::Presenter {
 public:
  // Needs the QApplication to exist.
  QtPresenter();
  ~QtPresenter() override;

  void FormCreated(forms::TForm& form) override;
  void FormDestroyed(forms::TForm& form) override;
  void ControlChanged(forms::TControl& control) override;
  void Repaint(forms::TImage& image) override;
  void ShowMessageBox(const forms::MessageBox& box) override;
  void Focus(forms::TControl& control, std::optional<std::size_t> caret) override;
  void Activate(forms::TForm& form) override;
  void ShowMenu(forms::TForm& form) override;
  std::optional<std::string> AskSaveName(const std::string& suggested,
                                         forms::PictureShapeChoice* shape = nullptr) override;
  std::optional<std::string> AskOpenName(const std::string& near) override;
  std::optional<forms::AnimationAsk> AskAnimation(forms::TForm& owner,
                                               const forms::AnimationAsk& proposed) override;
  std::unique_ptr<forms::ProgressView> ShowProgress(forms::TForm& owner, const std::string& title,
                                                 int total, std::function<void()> cancel) override;
  void CopyPicture(const image::TBitmap& picture) override;
  // From any thread.
  void Post(std::function<void()> task) override;
  void PostLater(std::chrono::milliseconds delay, std::function<void()> task) override;
  std::unique_ptr<forms::Worker> NewWorker() override;
  int Run() override;
  void Quit() override;
  [[noreturn]] void Halt(int code) override;

  // The widget that shows a form or control, or null.
  QWidget* WidgetOf(const forms::TControl& control) const;

  // Called with each message box just before it runs modally; tests read
  // and close the box from here.
  std::function<void(QMessageBox&)> onMessageBox;
  // The same for the save dialog.
  std::function<void(QFileDialog&)> onFileDialog;
  // The same for Animate…'s dialog.
  std::function<void(QDialog&)> onAnimationDialog;
  // Called with each progress dialog as it opens, before its first step.
  std::function<void(QProgressDialog&)> onProgressDialog;

 private:
  struct View {
    QWidget* widget;
    std::function<void(const QString&)> showText;
  };

  View CreateView(forms::TControl& control, QWidget* parent);
  void Apply(const forms::TControl& control, const View& view);

  std::unordered_map<const forms::TControl*, View> views_;
};

}  // namespace qt
