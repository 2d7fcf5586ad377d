// SPDX-License-Identifier: GPL-3.0-or-later
// Animate… on screen: its dialog proposes the slider's range and takes the
// parameter, range, frames and file typed into it; the frames are painted
// beside the window, which goes on while a window-modal progress shows, and
// the GIF is the command line's --animate.

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QSpinBox>

#include "qt/desktop_fixture.h"
#include "support/CommandRun.h"
#include "support/TempFolder.h"

namespace qt_test {
namespace {

TEST_F(DesktopTest, AnimateAsksThenPaintsBesideTheWindow) {
  const testing_support::TempFolder folder;
  Retype(Panel().EditRovZ, "t*sin(s)");
  ClickStart();
  const QString path = QString::fromStdString((folder / "grow.gif").string());
  QString proposedFrom, proposedTo;
  presenter.onAnimationDialog = [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Animate");
    proposedFrom = dialog.findChild<QLineEdit*>("from")->text();
    proposedTo = dialog.findChild<QLineEdit*>("to")->text();
    dialog.findChild<QComboBox*>("parameter")->setCurrentIndex(2);  // T
    dialog.findChild<QLineEdit*>("from")->setText("0.5");
    dialog.findChild<QLineEdit*>("to")->setText("2");
    dialog.findChild<QSpinBox*>("frames")->setValue(4);
    dialog.findChild<QLineEdit*>("path")->setText(path);
    QMetaObject::invokeMethod(&dialog, &QDialog::accept, Qt::QueuedConnection);
  };
  int progressMaximum = 0;
  presenter.onProgressDialog = [&](QProgressDialog& dialog) {
    progressMaximum = dialog.maximum();
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
  };
  panel::Draw3D->Execute("Animate\xE2\x80\xA6");
  // The command has returned to the window while the frames are painted.
  EXPECT_TRUE(Panel().Saving());
  WaitForRuns();
  EXPECT_EQ(proposedFrom, "0");
  EXPECT_EQ(proposedTo, "1");
  EXPECT_EQ(progressMaximum, 5);
  EXPECT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
  std::vector<std::string> args = {"--z",      "t*sin(s)", "--animate", "t=0.5:2", "--frames",
                                   "4",        "--size",   "500",       "-o",
                                   (folder / "command-line.gif").string()};
  const auto run = testing_support::RenderWith(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string bytes = testing_support::FileBytes(path.toStdString());
  EXPECT_GT(bytes.size(), 1000u);
  EXPECT_TRUE(bytes == testing_support::FileBytes((folder / "command-line.gif").string()))
      << "not the command line's GIF";
}

}  // namespace
}  // namespace qt_test
