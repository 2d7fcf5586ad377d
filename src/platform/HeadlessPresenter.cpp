/*
 * Records what the program asks of its presentation and runs posted tasks on demand.
 */
#include "platform/HeadlessPresenter.h"

namespace ui {

void HeadlessPresenter::Repaint(TImage& image) {
  ++repaints;
  if (onRepaint) onRepaint(image);
}

std::optional<std::string> HeadlessPresenter::AskSaveName(const std::string& suggested) {
  saveSuggestions.push_back(suggested);
  return saveAnswer;
}

void HeadlessPresenter::RunPosted() {
  while (!posted.empty()) {
    // Leaves the queue before it runs, so a task can post others.
    const std::function<void()> task = std::move(posted.front());
    posted.pop_front();
    task();
  }
}

}  // namespace ui
