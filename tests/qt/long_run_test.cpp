// SPDX-License-Identifier: GPL-3.0-or-later
// The windows during a long Start, through Qt's event loop: the panel takes
// typing at once, a second Start supersedes the first, and closing the
// view window ends the program. Time limits here only catch a freeze.

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include "qt/desktop_fixture.h"
#include "support/SameTextsRun.h"
#include "support/SlowSurface.h"

namespace qt_test {
namespace {

using testing_support::SamePixels;
using testing_support::SameTextsRun;

// Types into the line edit through the event loop, as the keyboard would.
void PostTyping(QLineEdit& line, const QString& text) {
  for (const QChar c : text) {
    const int key = c.unicode();
    QCoreApplication::postEvent(&line, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, c));
    QCoreApplication::postEvent(&line, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, c));
  }
}

TEST_F(DesktopTest, DuringALongStartThePanelTakesTypingAndASecondStartSupersedesIt) {
  const scene::TPanelTexts defaults = Panel().Texts();
  testing_support::TypeSlowSurface(Panel());
  ActivatePanel();
  QElapsedTimer clock;
  clock.start();
  QTest::mouseClick(&Widget(*Panel().Start_Button), Qt::LeftButton);
  EXPECT_LT(clock.elapsed(), 2000) << "Start waited for its run";
  ASSERT_TRUE(Panel().Running());

  QLineEdit& alfa = Edit(Panel().EditAlfa);
  alfa.setFocus(Qt::MouseFocusReason);
  alfa.selectAll();
  clock.restart();
  PostTyping(alfa, "40");
  ASSERT_TRUE(QTest::qWaitFor([this] { return Panel().EditAlfa->Text() == "40"; }, 2000));
  const qint64 typed = clock.elapsed();
  RecordProperty("typing_ms", static_cast<int>(typed));
  EXPECT_LT(typed, 2000);
  EXPECT_TRUE(Panel().Running());  // the long run goes on meanwhile

  for (int f = 0; f < scene::field::kCount; ++f)
    Panel().FieldEdit(static_cast<scene::field::Field>(f))->SetText(defaults[f]);
  clock.restart();
  ClickStart();
  // Far sooner than the 20 seconds the first run would have taken.
  RecordProperty("superseded_ms", static_cast<int>(clock.elapsed()));
  EXPECT_LT(clock.elapsed(), 10000);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted);
  EXPECT_TRUE(SamePixels(panel::Draw3D->Image->Picture, SameTextsRun(defaults).picture));
}

TEST_F(DesktopTest, ClosingTheViewWindowDuringAStartEndsTheLoop) {
  testing_support::TypeSlowSurface(Panel());
  QTest::mouseClick(&Widget(*Panel().Start_Button), Qt::LeftButton);
  ASSERT_TRUE(Panel().Running());
  QTimer::singleShot(100, &ViewWindow(), [this] { ViewWindow().close(); });
  // Should the loop never end, this ends it with a code of its own.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(99); });
  guard.start(5000);
  EXPECT_EQ(application.Run(), 0);
  // The fixture's end then stops the run and waits for its worker.
}

}  // namespace
}  // namespace qt_test
