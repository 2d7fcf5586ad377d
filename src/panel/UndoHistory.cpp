// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/UndoHistory.h"

namespace panel {

using scene::TPanelTexts;
namespace field = scene::field;
namespace {

bool OnlyYToDiffers(const TUndoStep& a, const TUndoStep& b) {
  for (int f = 0; f < field::kCount; ++f)
    if (f != field::EditY2 && a.texts[f] != b.texts[f]) return false;
  return a.parameters == b.parameters;
}

}  // namespace

void TUndoHistory::Record(const TUndoStep& texts, const std::string& run,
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

std::optional<TUndoStep> TUndoHistory::Undo() {
  if (!CanUndo()) return std::nullopt;
  run_.clear();
  return steps_[--current_];
}

std::optional<TUndoStep> TUndoHistory::Redo() {
  if (!CanRedo()) return std::nullopt;
  run_.clear();
  return steps_[++current_];
}

}  // namespace panel
