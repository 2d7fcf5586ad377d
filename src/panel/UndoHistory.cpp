#include "panel/UndoHistory.h"

namespace panel {

void TUndoHistory::Record(const TPanelTexts& texts, const std::string& run,
                          TClock::time_point now) {
  const bool joins = !run.empty() && run == run_ && now - changed_ < kRunGap && current_ > 0 &&
                     !CanRedo();
  if (texts == steps_[current_]) {
    // A run that changes nothing (a zoom at its limit) still goes on.
    if (joins) changed_ = now;
    return;
  }
  if (joins) {
    steps_[current_] = texts;
  } else {
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, steps_.end());
    steps_.push_back(texts);
    if (steps_.size() > kLimit + 1) steps_.pop_front();
    current_ = steps_.size() - 1;
  }
  run_ = run;
  changed_ = now;
}

std::optional<TPanelTexts> TUndoHistory::Undo() {
  if (!CanUndo()) return std::nullopt;
  run_.clear();
  return steps_[--current_];
}

std::optional<TPanelTexts> TUndoHistory::Redo() {
  if (!CanRedo()) return std::nullopt;
  run_.clear();
  return steps_[++current_];
}

}  // namespace panel
