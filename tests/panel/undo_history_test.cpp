// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history on its own: steps, runs that join one step, redo, the
// limit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/UndoHistory.h"

namespace {

using scene::TPanelTexts;
using panel::TUndoHistory;
using namespace std::chrono_literals;

// The panel's texts with the horizontal angle set to `alfa`.
TPanelTexts Alfa(const std::string& alfa) {
  TPanelTexts texts = scene::DefaultTexts();
  texts[scene::field::EditAlfa] = alfa;
  return texts;
}

// One action on the history: a change recorded (with a run name and a
// time in milliseconds), an undo or a redo; what undo or redo gives back,
// "" for nothing.
struct Action {
  enum Kind { Record, Undo, Redo } kind;
  std::string alfa;  // Record: the texts' angle; Undo and Redo: the expected one
  std::string run = {};
  int ms = 0;
};

void Play(const std::vector<Action>& actions) {
  TUndoHistory history(Alfa("85"));
  const TUndoHistory::TClock::time_point zero{};
  for (std::size_t i = 0; i < actions.size(); ++i) {
    SCOPED_TRACE("action " + std::to_string(i));
    const Action& a = actions[i];
    if (a.kind == Action::Record) {
      history.Record(Alfa(a.alfa), a.run, zero + std::chrono::milliseconds(a.ms));
      continue;
    }
    const std::optional<panel::TUndoStep> back =
        a.kind == Action::Undo ? history.Undo() : history.Redo();
    if (a.alfa.empty())
      EXPECT_FALSE(back.has_value());
    else
      EXPECT_EQ(back, Alfa(a.alfa));
  }
}

TEST(UndoHistory, StepsRunsAndRedo) {
  using A = Action;
  const struct {
    const char* name;
    std::vector<Action> actions;
  } cases[] = {
      {"undo at the start does nothing", {{A::Undo, ""}, {A::Redo, ""}}},
      {"each typed change is a step",
       {{A::Record, "10"}, {A::Record, "20"}, {A::Undo, "10"}, {A::Undo, "85"}, {A::Undo, ""},
        {A::Redo, "10"}, {A::Redo, "20"}, {A::Redo, ""}}},
      {"the same texts again make no step",
       {{A::Record, "10"}, {A::Record, "10"}, {A::Undo, "85"}, {A::Undo, ""}}},
      {"a run of notches close together is one step",
       {{A::Record, "10", "wheel", 0}, {A::Record, "11", "wheel", 300},
        {A::Record, "12", "wheel", 600}, {A::Undo, "85"}, {A::Redo, "12"}}},
      {"a pause of half a second ends the run",
       {{A::Record, "10", "wheel", 0}, {A::Record, "11", "wheel", 500}, {A::Undo, "10"},
        {A::Undo, "85"}}},
      {"another run's change does not join",
       {{A::Record, "10", "wheel", 0}, {A::Record, "11", "Left", 100}, {A::Undo, "10"}}},
      {"a step without a run ends the run",
       {{A::Record, "10", "wheel", 0}, {A::Record, "50", "", 100},
        {A::Record, "51", "wheel", 200}, {A::Undo, "50"}, {A::Undo, "10"}}},
      {"a run goes on over a notch that changes nothing",
       {{A::Record, "10", "wheel", 0}, {A::Record, "10", "wheel", 400},
        {A::Record, "11", "wheel", 800}, {A::Undo, "85"}}},
      {"after an undo a run starts a new step",
       {{A::Record, "10", "wheel", 0}, {A::Undo, "85"}, {A::Record, "11", "wheel", 100},
        {A::Undo, "85"}, {A::Redo, "11"}}},
      {"a new change after undo clears the redo list",
       {{A::Record, "10"}, {A::Record, "20"}, {A::Undo, "10"}, {A::Record, "30"}, {A::Redo, ""},
        {A::Undo, "10"}, {A::Undo, "85"}}},
      {"an undo to the texts now changes nothing of them",
       {{A::Record, "10"}, {A::Undo, "85"}, {A::Record, "85"}, {A::Redo, "10"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Play(c.actions);
  }
}

// y to follows the view window's shape: a resize changes it alone, and
// that is no step of its own, or undo would seem to do nothing.
TEST(UndoHistory, AChangeOfYToAloneIsTheCurrentStepsOwn) {
  TUndoHistory history(Alfa("85"));
  history.Record(Alfa("10"));
  TPanelTexts reshaped = Alfa("10");
  reshaped[scene::field::EditY2] = "2.33";
  history.Record(reshaped);
  EXPECT_EQ(history.Undo(), Alfa("85"));
  EXPECT_EQ(history.Redo(), reshaped);
  EXPECT_FALSE(history.Redo());
}

TEST(UndoHistory, TheOldestStepsGoBeyondTheLimit) {
  TUndoHistory history(Alfa("start"));
  const int changes = static_cast<int>(TUndoHistory::kLimit) + 50;
  for (int i = 1; i <= changes; ++i) history.Record(Alfa(std::to_string(i)));
  int undone = 0;
  std::optional<panel::TUndoStep> last;
  while (const std::optional<panel::TUndoStep> back = history.Undo()) {
    last = back;
    ++undone;
  }
  EXPECT_EQ(undone, static_cast<int>(TUndoHistory::kLimit));
  EXPECT_EQ(last, Alfa(std::to_string(changes - static_cast<int>(TUndoHistory::kLimit))));
  // Redo goes all the way back up.
  for (int i = 0; i < undone; ++i) ASSERT_TRUE(history.Redo());
  EXPECT_FALSE(history.Redo());
}

}  // namespace
