// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's undo history: the texts and parameters of each picture are
// one step, which
// undo and redo walk back and forth. A step can be marked as one of a run
// (wheel notches, a key held down): a change of the same run that follows
// the last one soon enough joins its step instead of making a new one.

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "scene/Fields.h"
#include "scene/Parameters.h"

namespace panel {

// One step: the panel's texts, and K, N and T with their ranges.
struct TUndoStep {
  TUndoStep(scene::TPanelTexts typed = scene::DefaultTexts(), scene::TParameters set = {})
      : texts(std::move(typed)), parameters(std::move(set)) {}
  scene::TPanelTexts texts;
  scene::TParameters parameters;
  bool operator==(const TUndoStep&) const = default;
};

class TUndoHistory {
 public:
  using TClock = std::chrono::steady_clock;
  // Changes of one run closer together than this join one step.
  static constexpr std::chrono::milliseconds kRunGap{500};
  // The oldest steps go beyond this many.
  static constexpr std::size_t kLimit = 200;

  // `start` is where undo stops: the texts a panel starts with.
  explicit TUndoHistory(TUndoStep start = {}) : steps_{std::move(start)} {}
  // The texts have become `texts`. Unless they are those of the current
  // step, or differ from them only in y to (which the current step then
  // takes), that is a step of its own, or with a `run` name the same as the
  // last step's, given within kRunGap of the last change, it joins that
  // step. A new step drops what could have been redone.
  void Record(const TUndoStep& texts, const std::string& run = {},
              TClock::time_point now = TClock::now());
  // The current step takes `texts`: a change that follows the view's shape
  // rather than the user, as y to does.
  void Amend(const TUndoStep& texts) { steps_[current_] = texts; }
  // The texts of the step before the current one, which becomes current;
  // nothing at the first step.
  std::optional<TUndoStep> Undo();
  // The texts of the step after the current one, which becomes current;
  // nothing when there is none.
  std::optional<TUndoStep> Redo();
  bool CanUndo() const { return current_ > 0; }
  bool CanRedo() const { return current_ + 1 < steps_.size(); }

 private:
  std::deque<TUndoStep> steps_;
  std::size_t current_ = 0;
  // The run of the current step and when it last changed; empty for a
  // step that nothing joins.
  std::string run_;
  TClock::time_point changed_{};
};

}  // namespace panel
