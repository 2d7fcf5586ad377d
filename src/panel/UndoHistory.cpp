// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/UndoHistory.h"

namespace panel {

using scene::TPanelTexts;
namespace field = scene::field;
namespace {

bool OnlyYToDiffers(const TPanelTexts& a, const TPanelTexts& b) {
  for (int f = 0; f < field::kCount; ++f)
    if (f != field::EditY2 && a[f] != b[f]) return false;
  return true;
}

}  // namespace

void TUndoHistory::Record(const TPanelTexts& texts, const std::string& run,
                          TClock::time_point now) {
  const bool joins = !run.empty() && run == run_ && now - changed_ < kRunGap && current_ > 0 &&
                     !CanRedo();
  if (texts == steps_[current_]) {
    // A run that changes nothing (a zoom at its limit) still goes on.
    if (joins) changed_ = now;
    return;
  }
  if (OnlyYToDiffers(texts, steps_[current_])) {
    // y to is never typed: it follows the edges and the view window's shape,
    // so a change to it alone (the window resized) is the current step's.
    steps_[current_] = texts;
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
