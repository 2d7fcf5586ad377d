// SPDX-License-Identifier: GPL-3.0-or-later
// Typing into an edit and leaving it: the control follows the typing, and
// OnExit runs when the focus moves to another control of the panel, before
// a click on that control is handled.

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "qt/desktop_fixture.h"

namespace qt_test {
namespace {

class EditExitTest : public DesktopTest {
 protected:
  EditExitTest() {
    // Record every exit of EditX2 and every Start click, with the Y2 shown.
    const forms::TNotifyEvent setY2 = Panel().EditX2->OnExit;
    Panel().EditX2->OnExit = [this, setY2](forms::TControl* sender) {
      events.push_back("exit");
      setY2(sender);
    };
    Panel().Start_Button->OnClick = [this](forms::TControl*) {
      events.push_back("click with Y2 " + Panel().EditY2->Text());
    };
  }


  // Types a new text over the whole of EditX2.
  void TypeIntoX2(const char* text) {
    ActivatePanel();
    Retype(Panel().EditX2, text);
  }

  std::vector<std::string> events;
};

TEST_F(EditExitTest, TypingReachesTheControlWithoutLeavingTheEdit) {
  TypeIntoX2("10");
  EXPECT_EQ(Panel().EditX2->Text(), "10");
  EXPECT_EQ(Edit(Panel().EditX2).text(), "10");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Edit(Panel().EditY2).text(), "7");
}

TEST_F(EditExitTest, LeavingTheEdit) {
  struct Case {
    const char* how;
    std::function<void()> leave;
    std::vector<std::string> events;
    QString y2;
  };
  const Case cases[] = {
      {"Tab to the next edit", [this] { QTest::keyClick(&Edit(Panel().EditX2), Qt::Key_Tab); },
       {"exit"}, "10.00"},
      {"click on Start",
       [this] { QTest::mouseClick(&Widget(*Panel().Start_Button), Qt::LeftButton); },
       {"exit", "click with Y2 10.00"}, "10.00"},
      {"switch to the view window",
       [this] {
         ViewWindow().activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&ViewWindow()));
       },
       {}, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Panel().EditY2->SetText("7");
    events.clear();
    TypeIntoX2("10");
    c.leave();
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(Edit(Panel().EditY2).text(), c.y2);
  }
}

}  // namespace
}  // namespace qt_test

namespace qt_test {
namespace {

// A number edit is tinted while its text is not a number, a formula edit
// while it reads a variable that is always 0, each with a tooltip saying
// why; a text that needs no note takes both away again.
TEST_F(EditExitTest, AnEditIsTintedWithTheReasonInItsTooltip) {
  struct Step {
    const forms::TEdit* edit;
    const char* text;
    QString tooltip;  // empty: not tinted
  };
  const Step steps[] = {
      {Panel().EditX2, "6.28 ", ""},
      {Panel().EditX2, "6.2.8", "not a number"},
      {Panel().EditX2, "12,5", ""},
      {Panel().EditRovZ, "x*y/4", "x and y are always 0 here; the parameters are r and s"},
      {Panel().EditRovZ, "tan(r)*exp(s)", ""},
      {Panel().EditRovY, "sin(t)", "T is 0 here; set it under Parameters"},
  };
  ActivatePanel();
  const QColor plain = Edit(Panel().EditX2).palette().color(QPalette::Base);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    QLineEdit& line = Retype(step.edit, step.text);
    EXPECT_EQ(line.toolTip(), step.tooltip);
    EXPECT_EQ(line.palette().color(QPalette::Base) != plain, !step.tooltip.isEmpty());
  }
}

}  // namespace
}  // namespace qt_test
