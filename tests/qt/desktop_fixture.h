// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's two windows on Qt's offscreen platform: a fresh panel and
// view window for every test, with message boxes recorded and closed as
// soon as they run, so that no test waits on a modal box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QRect>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <vector>

#include "panel/ControlPanel.h"
#include "panel/Draw3D.h"
#include "qt/QtPresenter.h"

namespace qt_test {

// The one QApplication of the test program.
QApplication& App();

struct ShownBox {
  QMessageBox::Icon icon;
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons;
};

class DesktopTest : public ::testing::Test {
 protected:
  DesktopTest();

  // The widget showing a control or form; fails the test if there is none.
  QWidget& Widget(const forms::TControl& control);
  QWidget& PanelWindow() { return Widget(Panel()); }
  QWidget& ViewWindow() { return Widget(*panel::Draw3D); }
  // The view window's client area: all of the window below its menu bar.
  QRect ViewClient();
  QImage GrabViewClient() { return ViewWindow().grab(ViewClient()).toImage(); }
  // Gives the view window a client area of that size.
  void ResizeViewClient(int width, int height);
  panel::TControl_Panel& Panel() { return *panel::Control_Panel; }
  // Makes the panel the active window, so that focus moves inside it.
  void ActivatePanel();
  // The line edit showing an edit control.
  QLineEdit& Edit(const forms::TEdit* edit) { return static_cast<QLineEdit&>(Widget(*edit)); }
  // Clicks into the edit and types `text` over the whole of its text.
  QLineEdit& Retype(const forms::TEdit* edit, const char* text);
  // Runs the event loop until no run or turntable save is in progress, its
  // end shown; fails the test if one still is after a minute.
  void WaitForRuns();
  // Clicks Start and waits for the run's end.
  void ClickStart();

  QApplication& app_ = App();
  qt::QtPresenter presenter;
  forms::TApplication application{presenter};
  std::vector<ShownBox> boxes;  // every box shown, oldest first
};

}  // namespace qt_test
