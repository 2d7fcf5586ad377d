// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the windows: the panel only hides, the view window ends the
// message loop, and Exit ends the program at once.

#include <QTest>
#include <QTimer>

#include "qt/desktop_fixture.h"

namespace qt_test {
namespace {

TEST_F(DesktopTest, ClosingThePanelOnlyHidesIt) {
  PanelWindow().close();
  EXPECT_FALSE(Panel().Visible());
  EXPECT_FALSE(PanelWindow().isVisible());
  EXPECT_TRUE(panel::Draw3D->Visible());
  EXPECT_TRUE(ViewWindow().isVisible());
}

TEST_F(DesktopTest, OnlyClosingTheViewWindowEndsTheLoop) {
  bool panelClosed = false, viewClosed = false;
  QTimer::singleShot(0, &PanelWindow(), [&] {
    PanelWindow().close();
    panelClosed = true;
  });
  QTimer::singleShot(50, &ViewWindow(), [&] {
    ViewWindow().close();
    viewClosed = true;
  });
  // Should the loop never end, this ends it with a code of its own.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(99); });
  guard.start(5000);

  EXPECT_EQ(application.Run(), 0);
  EXPECT_TRUE(panelClosed);
  EXPECT_TRUE(viewClosed);
}

using DesktopDeathTest = DesktopTest;

TEST_F(DesktopDeathTest, ExitEndsTheProgramWithCodeZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(QTest::mouseClick(&Widget(*Panel().Exit_Button), Qt::LeftButton),
              ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qt_test
