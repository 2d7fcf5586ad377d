// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A presentation that shows nothing: message boxes, focus and the
// clipboard are recorded for the caller, repaints are counted, a save dialog
// answers what the caller set, progress is recorded and cancelled where the
// caller said, posted tasks wait until RunPosted, and the
// message loop returns at once. Long work runs at once on the caller's
// thread, its results delivered before the call returns; or, when asked,
// on threads of its own, its results posted. The command line and most
// tests run the program through it.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "forms/Application.h"

namespace forms {

// Thrown by Halt so that a caller can see the program end.
struct HaltRequest {
  int code;
};

// One progress shown: what it said and every step it was told of.
struct ProgressRecord {
  std::string title;
  int total = 0;
  std::vector<int> steps;
  bool closed = false;
};

class HeadlessPresenter : public Presenter {
 public:
  void FormCreated(TForm&) override {}
  void ControlChanged(TControl&) override {}
  void Repaint(TImage& image) override;
  void ShowMessageBox(const MessageBox& box) override { boxes.push_back(box); }
  void Focus(TControl& control, std::optional<std::size_t> caret) override {
    focused = &control;
    focusedCaret = caret;
  }
  void Activate(TForm& form) override { activated = &form; }
  void ShowMenu(TForm& form) override { menus.push_back(&form); }
  std::optional<std::string> AskSaveName(const std::string& suggested,
                                         PictureShapeChoice* shape = nullptr) override;
  std::optional<std::string> AskOpenName(const std::string& near) override;
  std::optional<AnimationAsk> AskAnimation(TForm&, const AnimationAsk& proposed) override {
    animationAsked.push_back(proposed);
    return animationAnswer;
  }
  std::unique_ptr<ProgressView> ShowProgress(TForm& owner, const std::string& title, int total,
                                             std::function<void()> cancel) override;
  void CopyPicture(const image::TBitmap& picture) override { clipboard = picture; }
  // From any thread.
  void Post(std::function<void()> task) override;
  std::unique_ptr<Worker> NewWorker() override;
  // Runs the posted tasks, and those they post, until none waits.
  void RunPosted();
  // Runs posted tasks as they arrive until `done` holds; false when it
  // still does not after `limit`.
  bool RunPostedUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
  int Run() override { return 0; }
  void Quit() override { ++quitRequests; }
  [[noreturn]] void Halt(int code) override { throw HaltRequest{code}; }

  std::vector<MessageBox> boxes;  // every box shown, oldest first
  int repaints = 0;
  int quitRequests = 0;
  std::function<void(TImage&)> onRepaint;  // called at each repaint, if set
  TControl* focused = nullptr;
  std::optional<std::size_t> focusedCaret;  // nothing: its text selected
  TForm* activated = nullptr;  // the form last brought to the front
  std::vector<TForm*> menus;   // each form whose menu the keyboard opened
  std::optional<std::string> saveAnswer;  // what the save dialog answers
  std::vector<std::string> saveSuggestions;  // every name the dialog offered
  // The size and anti-aliasing the save dialog answers, where it asks;
  // none: as offered.
  std::optional<PictureShapeChoice> shapeAnswer;
  std::vector<PictureShapeChoice> shapeSuggestions;  // every shape it offered
  std::optional<std::string> openAnswer;  // what the open dialog answers
  std::vector<std::string> openNear;      // where each open dialog started
  std::optional<AnimationAsk> animationAnswer;  // what Animate…'s dialog answers
  std::vector<AnimationAsk> animationAsked;     // what each one proposed
  std::vector<ProgressRecord> progress;  // every progress shown, oldest first
  // The user cancels a progress once it reaches this many steps.
  std::optional<int> cancelAt;
  std::optional<image::TBitmap> clipboard;
  // Workers made from now on run on threads of their own.
  bool threads = false;

 private:
  // The next posted task, waiting for it until `until`; empty if none came.
  std::function<void()> NextPosted(std::chrono::steady_clock::time_point until);

  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::function<void()>> posted_;
};

}  // namespace forms
