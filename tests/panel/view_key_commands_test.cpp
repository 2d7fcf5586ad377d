// SPDX-License-Identifier: GPL-3.0-or-later
// The view window's keys in the desktop program, on the headless
// presentation: each key writes the panel's fields and paints them, Home
// goes back to the last Start by hand, and the keys that move between the
// windows and open the view's menu.

#include <gtest/gtest.h>

#include <string>

#include "support/HeadlessProgram.h"
#include "support/SameTextsRun.h"

namespace {

using testing_support::SamePixels;
using testing_support::SameTextsRun;

// Each test gets its own headless program. Keys go in as named commands and mouse gestures as
// events on the view's image, and the tests then read the panel's fields, the painted picture and
// what the presenter recorded.
class ViewKeyCommands : public testing::Test {
 protected:
  panel::TControl_Panel& Panel() { return program.Panel(); }
  panel::TDraw3D& View() { return program.View(); }
  void Press(const std::string& key) { View().Execute("View " + key); }
  void Drag(int dx, int dy) {
    View().Image->Mouse(forms::TMouseAction::Down, 100, 100);
    View().Image->Mouse(forms::TMouseAction::Move, 100 + dx, 100 + dy);
    View().Image->Mouse(forms::TMouseAction::Up, 100 + dx, 100 + dy);
  }
  // Joins the four window edges as text, so that "7" and "7.00" count as different. It reaches the
  // panel through the global pointer because Panel() is not const and this method is.
  std::string Window() const {
    const panel::TControl_Panel& p = *panel::Control_Panel;
    return p.EditX1->Text() + " " + p.EditX2->Text() + " " + p.EditY1->Text() + " " +
           p.EditY2->Text();
  }

  testing_support::HeadlessProgram program;
};

TEST_F(ViewKeyCommands, EachKeyWritesTheFieldsAndPaintsThem) {
  // The keys add up from the defaults 85 and 25: Right then Shift+Right gives 85 - 5 - 1 = 79, and
  // Down, Shift+Up, Up gives 25 + 5 - 1 - 5 = 24. One + scales the edges by 0.9, 7 to 6.3, and
  // each - divides by 0.9, so two give 7 / 0.81 = 8.642.
  const struct {
    const char* keys[3];
    const char *alfa, *beta, *window;
  } cases[] = {
      {{"Left", "Left"}, "95", "25", "-7 7 -7 7.00"},
      {{"Right", "Shift+Right"}, "79", "25", "-7 7 -7 7.00"},
      {{"Down", "Shift+Up", "Up"}, "85", "24", "-7 7 -7 7.00"},
      {{"+"}, "85", "25", "-6.3 6.3 -6.3 6.30"},
      {{"+", "-"}, "85", "25", "-7 7 -7 7.00"},
      {{"-", "-"}, "85", "25", "-8.642 8.642 -8.642 8.64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys[0]);
    // The cases share one program, so each has to start from the defaults again.
    program.View().Execute("Reset to defaults");
    // A case with fewer than three keys leaves the rest of its array null.
    for (const char* key : c.keys)
      if (key) Press(key);
    EXPECT_EQ(Panel().EditAlfa->Text(), c.alfa);
    EXPECT_EQ(Panel().EditBeta->Text(), c.beta);
    EXPECT_EQ(Window(), c.window);
    EXPECT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted);
    EXPECT_TRUE(SamePixels(View().Image->Picture, SameTextsRun(Panel().Texts()).picture));
  }
  EXPECT_TRUE(program.presenter.boxes.empty());
}

TEST_F(ViewKeyCommands, HomeGoesBackToTheLastStartByHandAfterDragsWheelsAndKeys) {
  Panel().EditAlfa->SetText("40");
  Panel().EditX2->SetText("9");
  Panel().EditX2->Exit();  // y to follows
  Panel().Start_Button->Click();
  const scene::TPanelTexts started = Panel().Texts();
  Drag(20, 30);
  View().Image->MouseWheel(2);
  Press("Shift+Left");
  // Without these two checks Home could pass merely because the gestures had moved nothing.
  ASSERT_NE(Panel().EditAlfa->Text(), "40");
  ASSERT_NE(Panel().EditX1->Text(), "-7");
  Press("Home");
  EXPECT_EQ(Panel().Texts(), started);
  EXPECT_TRUE(SamePixels(View().Image->Picture, SameTextsRun(started).picture));
  // A Start by hand with other texts moves home there.
  Panel().EditBeta->SetText("-30");
  Panel().Start_Button->Click();
  // Turns the angle from -30 to -25, so Home has something to bring back.
  Press("Down");
  Press("Home");
  EXPECT_EQ(Panel().EditBeta->Text(), "-30");
  EXPECT_EQ(Panel().EditAlfa->Text(), "40");
}

TEST_F(ViewKeyCommands, AKeyOnATextThatIsNoNumberShowsStartsBox) {
  Panel().EditBeta->SetText("steep");
  Press("Up");
  EXPECT_EQ(Panel().EditBeta->Text(), "steep");
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_EQ(program.presenter.focused, Panel().EditBeta);
}

TEST_F(ViewKeyCommands, KeysMoveBetweenTheWindowsAndOpenTheMenu) {
  for (const char* key : {"F6", "Ctrl+Tab"}) {
    SCOPED_TRACE(key);
    // Cleared for each key, so a shortcut that matches no command leaves null here and fails the
    // check below.
    program.presenter.activated = nullptr;
    Panel().Hide();  // closed with its close box: the key brings it back
    for (const forms::TCommand& command : View().Commands())
      if (command.Shortcut == key) command.OnExecute(&View());
    EXPECT_EQ(program.presenter.activated, &Panel());
    EXPECT_TRUE(Panel().Visible());
    for (const forms::TCommand& command : Panel().Commands())
      if (command.Shortcut == key) command.OnExecute(&Panel());
    EXPECT_EQ(program.presenter.activated, &View());
  }
  for (const char* key : {"Shift+F10", "Menu"}) {
    // Emptied so that the comparison asks for exactly one menu per key.
    program.presenter.menus.clear();
    for (const forms::TCommand& command : View().Commands())
      if (command.Shortcut == key) command.OnExecute(&View());
    EXPECT_EQ(program.presenter.menus, std::vector<forms::TForm*>{&View()}) << key;
  }
}

}  // namespace
