// SPDX-License-Identifier: GPL-3.0-or-later
// The modal boxes: the error box and the default report of a fault, both
// with the error icon and one OK; a fault in a handler leaves the program
// running.

#include <QLineEdit>
#include <QTest>
#include <functional>

#include "qt/desktop_fixture.h"

namespace qt_test {
namespace {

TEST_F(DesktopTest, BoxesShowTheirCaptionAndUtf8Text) {
  struct Case {
    std::function<void()> show;
    QString title;
    QString text;
  };
  const Case cases[] = {
      {[this] { application.ShowError("Chybn\xC3\xBD v\xC3\xBDraz"); }, "Error",
       QString::fromUtf8("Chybný výraz")},
      {[this] { application.ShowFaultReport(numeric::FloatFault::DivisionByZero); }, "Tessaline",
       "Floating point division by zero."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    boxes.clear();
    c.show();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(boxes[0].title, c.title);
    EXPECT_EQ(boxes[0].text, c.text);
  }
}

TEST_F(DesktopTest, FaultInStartIsReportedAndTheProgramGoesOn) {
  ActivatePanel();
  Retype(Panel().EditSegmR, "1e40");
  ClickStart();

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Tessaline");
  EXPECT_EQ(boxes[0].text, "Floating point overflow.\nSegments in r: 1e40");
  EXPECT_TRUE(QTest::qWaitFor(
      [this] { return QApplication::focusWidget() == &Edit(Panel().EditSegmR); }));
  // Still answering: back in the panel, leaving x to recomputes y to.
  ActivatePanel();
  QLineEdit& x2 = Retype(Panel().EditX2, "10");
  QTest::keyClick(&x2, Qt::Key_Tab);
  EXPECT_EQ(Edit(Panel().EditY2).text(), "10.00");
}

// A text that is not a number refuses the Start: the box gives the message
// and, on a line of its own, the edit, its text and the message's gloss; the
// edit then has the
// focus with its text selected, and the picture is the one before.
TEST_F(DesktopTest, ATextThatIsNotANumberIsNamedInTheBoxAndTakesTheFocus) {
  ActivatePanel();
  ClickStart();
  ASSERT_TRUE(boxes.empty());
  const QImage painted = ViewWindow().grab().toImage();
  QLineEdit& dist = Retype(Panel().EditD, "abc");
  Edit(Panel().EditSegmS).setFocus(Qt::MouseFocusReason);
  ClickStart();

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes[0].title, "Error");
  EXPECT_EQ(boxes[0].text, "Chybne cislo\nCenter Dist: \"abc\": a number that cannot be read\ntype a plain number such as 2.5, -0,5 or 1e3");
  EXPECT_TRUE(QTest::qWaitFor([&dist] { return QApplication::focusWidget() == &dist; }));
  EXPECT_EQ(dist.selectedText(), "abc");
  EXPECT_EQ(ViewWindow().grab().toImage(), painted);
}

}  // namespace
}  // namespace qt_test
