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
    const ui::TNotifyEvent setY2 = Panel().EditX2->OnExit;
    Panel().EditX2->OnExit = [this, setY2](ui::TControl* sender) {
      events.push_back("exit");
      setY2(sender);
    };
    Panel().Start_Button->OnClick = [this](ui::TControl*) {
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

// Typing a text that breaks the number rule tints the edit and names the
// value in its tooltip; a valid number takes both away again.
TEST_F(EditExitTest, AMisreadNumberIsTintedWithItsReadingInTheTooltip) {
  QLineEdit& x2 = Edit(Panel().EditX2);
  const QColor plain = x2.palette().color(QPalette::Base);
  TypeIntoX2("6.28 ");
  EXPECT_NE(x2.palette().color(QPalette::Base), plain);
  EXPECT_EQ(x2.toolTip(), "read as 628");
  TypeIntoX2("6.28");
  EXPECT_EQ(x2.palette().color(QPalette::Base), plain);
  EXPECT_EQ(x2.toolTip(), "");
}

}  // namespace
}  // namespace qt_test
