#include "forms/HeadlessPresenter.h"

namespace ui {

void HeadlessPresenter::Repaint(TImage& image) {
  ++repaints;
  if (onRepaint) onRepaint(image);
}

std::optional<std::string> HeadlessPresenter::AskSaveName(const std::string& suggested) {
  saveSuggestions.push_back(suggested);
  return saveAnswer;
}

std::optional<std::string> HeadlessPresenter::AskOpenName(const std::string& near) {
  openNear.push_back(near);
  return openAnswer;
}

namespace {

// Records into the presenter's list by index: later progress may grow it.
class RecordedProgress : public ProgressView {
 public:
  RecordedProgress(HeadlessPresenter& presenter, std::size_t index)
      : presenter_(presenter), index_(index) {}
  ~RecordedProgress() override { presenter_.progress[index_].closed = true; }
  bool Advance(int done) override {
    presenter_.progress[index_].steps.push_back(done);
    return !presenter_.cancelAt || done < *presenter_.cancelAt;
  }

 private:
  HeadlessPresenter& presenter_;
  std::size_t index_;
};

}  // namespace

std::unique_ptr<ProgressView> HeadlessPresenter::ShowProgress(TForm&, const std::string& title,
                                                              int total) {
  progress.push_back({title, total, {}, false});
  return std::make_unique<RecordedProgress>(*this, progress.size() - 1);
}

void HeadlessPresenter::RunPosted() {
  while (!posted.empty()) {
    const std::function<void()> task = std::move(posted.front());
    posted.pop_front();
    task();
  }
}

}  // namespace ui
