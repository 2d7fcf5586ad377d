#pragma once
// A presentation that shows nothing: message boxes are recorded for the
// caller, repaints are counted, and the message loop returns at once. The
// command line and most tests run the program through it.

#include <functional>
#include <vector>

#include "platform/Application.h"

namespace ui {

// Thrown by Halt so that a caller can see the program end.
struct HaltRequest {
  int code;
};

class HeadlessPresenter : public Presenter {
 public:
  void FormCreated(TForm&) override {}
  void ControlChanged(TControl&) override {}
  void Repaint(TImage& image) override;
  void ShowMessageBox(const MessageBox& box) override { boxes.push_back(box); }
  int Run() override { return 0; }
  void Quit() override { ++quitRequests; }
  [[noreturn]] void Halt(int code) override { throw HaltRequest{code}; }

  std::vector<MessageBox> boxes;  // every box shown, oldest first
  int repaints = 0;
  int quitRequests = 0;
  std::function<void(TImage&)> onRepaint;  // called at each repaint, if set
};

}  // namespace ui
