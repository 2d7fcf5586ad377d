// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/desktop_fixture.h"

#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "qt/Widgets.h"

namespace qt_test {

// Drives the panel and view windows as a user would. The constructor hooks message boxes and
// creates the panel form; later calls look up the Qt widget behind a form control through the
// presenter and send it focus, keys or clicks.
QApplication& App() {
  // Never destroyed: widgets and Qt's own globals may outlive any static.
  static int argc = 1;
  // QApplication keeps referring to argc and argv, so they are static and live as long as it does.
  static char name[] = "tests_qt";
  static char* argv[] = {name, nullptr};
  static auto* app = new QApplication(argc, argv);
  return *app;
}

DesktopTest::DesktopTest() {
  // Hooked before the form is created, so that a box shown during creation is recorded too.
  presenter.onMessageBox = [this](QMessageBox& box) {
    boxes.push_back({box.icon(), box.windowTitle(), box.text(), box.standardButtons()});
    // Runs inside the box's own loop, as soon as it has started.
    QTimer::singleShot(0, &box, [&box] { box.done(QMessageBox::Ok); });
  };
  application.CreateForm(panel::Control_Panel);
}

QWidget& DesktopTest::Widget(const forms::TControl& control) {
  QWidget* widget = presenter.WidgetOf(control);
  // ASSERT_* needs a void function; GoogleTest reports the exception as a failure.
  if (!widget) throw std::logic_error("no widget for " + control.Name());
  return *widget;
}

QRect DesktopTest::ViewClient() {
  const int bar = static_cast<qt::FormWindow&>(ViewWindow()).BarHeight();
  // A window 300 high with a bar of 20 gives y = 20 and height 280.
  return QRect(0, bar, ViewWindow().width(), ViewWindow().height() - bar);
}

void DesktopTest::ResizeViewClient(int width, int height) {
  ViewWindow().resize(width, height + static_cast<qt::FormWindow&>(ViewWindow()).BarHeight());
}

void DesktopTest::ActivatePanel() {
  PanelWindow().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&PanelWindow()));
}

QLineEdit& DesktopTest::Retype(const forms::TEdit* edit, const char* text) {
  QLineEdit& line = Edit(edit);
  line.setFocus(Qt::MouseFocusReason);
  // With everything selected, the first key typed replaces the old text.
  line.selectAll();
  QTest::keyClicks(&line, text);
  return line;
}

void DesktopTest::WaitForRuns() {
  // On a timeout ASSERT_TRUE leaves only this function; the caller goes on.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Panel().Running() && !Panel().Saving(); }, 60000));
}

void DesktopTest::ClickStart() {
  QTest::mouseClick(&Widget(*Panel().Start_Button), Qt::LeftButton);
  WaitForRuns();
}

}  // namespace qt_test
