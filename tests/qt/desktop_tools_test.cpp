// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's tools through real Qt events: the shortcuts and the view
// window's context menu, save, the turntable and copy, turning and zooming
// with the mouse, Enter, and the focus after an error box.

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QAbstractButton>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "imagefile/PictureEncoding.h"
#include "qt/Widgets.h"
#include "qt/desktop_fixture.h"
#include "scenefile/SceneFiles.h"
#include "support/CommandLineTurntable.h"
#include "support/SameTextsRun.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

namespace qt_test {
namespace {

using testing_support::SamePixels;
using testing_support::SameTextsRun;

// Drives the control panel and the view window with synthesised mouse, wheel and key events, then
// checks edits, message boxes, files and pixels. The helpers deliver the input, and those that can
// start a paint end in WaitForRuns, so a test reads Run or the picture after the work has
// finished. Pictures and files are compared with a second computation from the same panel texts,
// through SameTextsRun or the command line, so expected pixels are not stored here. Dialogs are
// handled by hooks on presenter, which have to be set before the action that opens the dialog, and
// boxes gathers the message boxes a test has met.
class DesktopToolsTest : public DesktopTest {
 protected:
  QWidget& Picture() { return Widget(*panel::Draw3D->Image); }
  // This is a reference to the live bitmap, not a snapshot: a later run changes what it shows, so
  // compare it after WaitForRuns and before the next input.
  const image::TBitmap& Shown() { return panel::Draw3D->Image->Picture; }

  // As in Qt's own events, button is the one that caused the event and held is the state after it:
  // a press has left in both, a move has NoButton with left held, a release has left with nothing
  // held. sendEvent handles the event before it returns and takes no ownership, so the event can
  // live on the stack.
  void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, Picture().mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&Picture(), &event);
  }
  // A left-button drag in steps, with the event loop running in between
  // as it would while the mouse moves.
  void Drag(QPoint from, QPoint by) {
    SendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step) {
      // Multiplying before dividing makes the last step land exactly on the end point: a drag by
      // (-20, 16) moves to (-5, 4), (-10, 8), (-15, 12) and (-20, 16). The release then adds no
      // further movement.
      SendMouse(QEvent::MouseMove, from + by * step / 4, Qt::NoButton, Qt::LeftButton);
      // Events are processed after steps 2 and 4 alone, so steps 1 and 3 are each followed by
      // another move before the event loop has run. This covers moves that arrive faster than they
      // can be painted.
      if (step % 2 == 0) QCoreApplication::processEvents();
    }
    SendMouse(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
    WaitForRuns();
  }
  // Qt gives wheel angles in eighths of a degree, so 120 is the usual notch of 15 degrees, and a
  // positive value turns the wheel away from the user. The pixel delta is left empty, as with a
  // plain mouse wheel.
  void Wheel(int eighths) {
    const QPoint at(250, 250);
    QWheelEvent event(at, Picture().mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Picture(), &event);
    WaitForRuns();
  }
  // Shortcuts go to the active window, so the keys wait until the window system has really
  // activated it. The ASSERT leaves just this helper: after a failed activation the calling test
  // still goes on to its own checks.
  void Press(QWidget& window, QKeySequence keys) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keySequence(&window, keys);
  }
  // The cast is unchecked and relies on the view window being a FormWindow.
  QList<QAction*> MenuActions() {
    return static_cast<qt::FormWindow&>(ViewWindow()).ContextMenu().actions();
  }
  // Matches the whole caption, ellipsis included, and gives the first hit in the top level of the
  // menu; entries inside submenus are not searched. The result is null for an unknown caption, so
  // a renamed command shows up here first.
  QAction* MenuAction(const QString& text) {
    for (QAction* action : MenuActions())
      if (action->text() == text) return action;
    return nullptr;
  }
};

TEST_F(DesktopToolsTest, TheViewMenuHoldsTheCommandsSaveAndCopyOnlyAfterAStart) {
  QStringList texts;
  for (QAction* action : MenuActions()) texts << action->text();
  // The comparison covers order as well as content, so adding, renaming or moving a command means
  // changing this list. A submenu counts as one entry under its title, and a separator would
  // appear as an empty string.
  EXPECT_EQ(texts, (QStringList{QString::fromUtf8("Open\xE2\x80\xA6"), "Recent scenes",
                                "Save scene",
                                QString::fromUtf8("Save scene as\xE2\x80\xA6"),
                                QString::fromUtf8("Save picture\xE2\x80\xA6"),
                                QString::fromUtf8("Save turntable\xE2\x80\xA6"),
                                QString::fromUtf8("Animate\xE2\x80\xA6"),
                                QString::fromUtf8("Export surface\xE2\x80\xA6"), "Undo",
                                "Redo", "Copy picture", "Reset to defaults", "Fit",
                                "Fit new surfaces", "Full screen",
                                "Leave holes where undefined", "Grid lines", "Exact hiding",
                                "Clip at the picture's edge", "Exactly the typed range",
                                "Formulas in common notation", "Light follows view", "Colour",
                                "Colour map", "Light", "Shading", "Box and axes", "Style",
                                "Control panel", "Parameter sliders", "Gallery",
                                "Help on formulas", "About Tessaline"}));
  ASSERT_TRUE(MenuAction("Gallery") && MenuAction("Gallery")->menu());
  ASSERT_TRUE(MenuAction("Shading") && MenuAction("Shading")->menu());
  EXPECT_EQ(MenuAction("Shading")->menu()->actions().size(), 3);
  EXPECT_TRUE(MenuAction("Shading")->menu()->actions()[0]->isChecked());
  // A lower bound, unlike the exact count for Shading, so the gallery can grow without touching
  // this test.
  EXPECT_GE(MenuAction("Gallery")->menu()->actions().size(), 16);
  EXPECT_FALSE(MenuAction("Copy picture")->isEnabled());
  EXPECT_FALSE(MenuAction(QString::fromUtf8("Save turntable\xE2\x80\xA6"))->isEnabled());
  EXPECT_FALSE(MenuAction(QString::fromUtf8("Export surface\xE2\x80\xA6"))->isEnabled());
  ClickStart();
  EXPECT_TRUE(MenuAction(QString::fromUtf8("Export surface\xE2\x80\xA6"))->isEnabled());
  EXPECT_TRUE(MenuAction("Copy picture")->isEnabled());
  EXPECT_TRUE(MenuAction(QString::fromUtf8("Save turntable\xE2\x80\xA6"))->isEnabled());
  EXPECT_EQ(MenuAction("Copy picture")->shortcut(), QKeySequence("Ctrl+C"));
  // The scene's commands need no picture.
  EXPECT_TRUE(MenuAction("Save scene")->isEnabled());
  EXPECT_EQ(MenuAction("Save scene")->shortcut(), QKeySequence("Ctrl+Shift+S"));
  EXPECT_EQ(MenuAction(QString::fromUtf8("Open\xE2\x80\xA6"))->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(MenuAction("Undo")->shortcut(), QKeySequence("Ctrl+Z"));
  EXPECT_EQ(MenuAction("Fit")->shortcut(), QKeySequence("F"));
  EXPECT_TRUE(MenuAction("Fit new surfaces")->isCheckable());
  EXPECT_FALSE(MenuAction("Fit new surfaces")->isChecked());
  EXPECT_EQ(MenuAction("Redo")->shortcut(), QKeySequence("Ctrl+Shift+Z"));
  // Nothing opened or saved yet: no recent scene to offer.
  EXPECT_FALSE(MenuAction("Recent scenes")->isEnabled());
}

// The check item shows its state and paints again when chosen.
TEST_F(DesktopToolsTest, LeaveHolesIsACheckItemThatPaintsAgain) {
  QAction* holes = MenuAction("Leave holes where undefined");
  ASSERT_NE(holes, nullptr);
  EXPECT_TRUE(holes->isCheckable());
  EXPECT_FALSE(holes->isChecked());
  // trigger() flips the check mark at once, but the painting it starts may still be going on,
  // hence the wait before Run is read. The test never clicks Start, so the painted outcome has to
  // come from the toggle itself.
  holes->trigger();
  WaitForRuns();
  EXPECT_TRUE(holes->isChecked());
  EXPECT_TRUE(Panel().DrawOptions().holes);
  EXPECT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted);
  holes->trigger();
  WaitForRuns();
  EXPECT_FALSE(holes->isChecked());
  EXPECT_FALSE(Panel().DrawOptions().holes);
}

// A formula only common notation reads: the box offers its reading and a
// button that turns the setting on; taken, the surface is painted, and the
// edit's tooltip shows what runs.
TEST_F(DesktopToolsTest, TheBoxOffersCommonNotationAndTakingItPaints) {
  QAction* common = MenuAction("Formulas in common notation");
  ASSERT_NE(common, nullptr);
  EXPECT_TRUE(common->isCheckable());
  EXPECT_FALSE(common->isChecked());
  // This hook records the box itself, because the checks below count entries in boxes and the hook
  // takes the place of whatever handled boxes before.
  presenter.onMessageBox = [this](QMessageBox& box) {
    boxes.push_back({box.icon(), box.windowTitle(), box.text(), box.standardButtons()});
    // The zero timer puts the click off until the event loop next runs, when the box can respond
    // to it. Giving the box as context drops the call if the box is destroyed first.
    QTimer::singleShot(0, &box, [&box] {
      for (QAbstractButton* button : box.buttons())
        if (button->text() == "Use common notation") button->click();
    });
  };
  ActivatePanel();
  // Plain notation has no product without a sign. The common reading puts in the two
  // multiplications and takes u as r and v as s, which gives the 3*sin(r)*cos(s) expected below.
  Retype(Panel().EditRovX, "3 sin(u) cos(v)");
  ClickStart();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.startsWith("Chybny vyraz\n")) << boxes[0].text.toStdString();
  EXPECT_TRUE(boxes[0].text.endsWith("\nIn common notation this reads as 3*sin(r)*cos(s)"))
      << boxes[0].text.toStdString();
  WaitForRuns();
  // Counted again after the run: taking the offer must paint without raising a second box.
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(Panel().DrawOptions().commonNotation);
  EXPECT_TRUE(common->isChecked());
  EXPECT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted);
  EXPECT_GT(Panel().Run.N, 0);
  EXPECT_EQ(Edit(Panel().EditRovX).toolTip(), "runs as 3*sin(r)*cos(s)");
  // Off again, the same formula is refused as before (this box's offer
  // left alone).
  presenter.onMessageBox = [this](QMessageBox& box) {
    boxes.push_back({box.icon(), box.windowTitle(), box.text(), box.standardButtons()});
    QTimer::singleShot(0, &box, [&box] { box.done(QMessageBox::Ok); });
  };
  // Turning the setting off starts a run of its own, again without a click on Start, and that run
  // brings the second box.
  common->trigger();
  WaitForRuns();
  EXPECT_FALSE(Panel().DrawOptions().commonNotation);
  EXPECT_EQ(Panel().Run.end, render::TRunOutcome::End::Message);
  EXPECT_EQ(boxes.size(), 2u);
}

// F1 in either window opens the card on formulas, with the information icon.
TEST_F(DesktopToolsTest, F1ShowsTheFormulaCard) {
  Press(ViewWindow(), QKeySequence(Qt::Key_F1));
  Press(PanelWindow(), QKeySequence(Qt::Key_F1));
  ASSERT_EQ(boxes.size(), 2u);
  for (const ShownBox& box : boxes) {
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_EQ(box.title, "Help on formulas");
    EXPECT_TRUE(box.text.startsWith("Formulas x(r,s), y(r,s) and z(r,s)"));
  }
}

// After a Start that ends with a box the view shows the cleared picture:
// the menu greys out what would save or copy it, and Ctrl+S does nothing,
// until a Start paints again.
TEST_F(DesktopToolsTest, AFailedStartGreysOutSaveAndCopyUntilAStartPaints) {
  const QString captions[] = {QString::fromUtf8("Save picture\xE2\x80\xA6"),
                              QString::fromUtf8("Save turntable\xE2\x80\xA6"),
                              QString::fromUtf8("Animate\xE2\x80\xA6"), "Copy picture"};
  // An ASSERT needs a function that returns void, and it ends this lambda rather than the test.
  // Here it keeps a missing caption from being dereferenced on the next line.
  const auto ExpectOffered = [&](bool offered) {
    for (const QString& caption : captions) {
      ASSERT_NE(MenuAction(caption), nullptr) << caption.toStdString();
      EXPECT_EQ(MenuAction(caption)->isEnabled(), offered) << caption.toStdString();
    }
  };
  int dialogs = 0;
  presenter.onFileDialog = [&](QFileDialog& dialog) {
    ++dialogs;
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
  };
  ClickStart();
  ExpectOffered(true);
  // This formula compiles but has no real value where r is below 9, so the run fails while
  // evaluating and not while reading the text. The later sqrt(r+9) is real from r = -9 upwards.
  Panel().EditRovX->SetText("sqrt(r-9)");
  ClickStart();
  ASSERT_EQ(boxes.size(), 1u);
  ExpectOffered(false);
  Press(ViewWindow(), QKeySequence("Ctrl+S"));
  Press(PanelWindow(), QKeySequence("Ctrl+S"));
  // Gives a dialog that was merely queued the chance to open before the count is checked for zero.
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs, 0);
  Panel().EditRovX->SetText("sqrt(r+9)");
  ClickStart();
  ExpectOffered(true);
  // The same keys now do open the dialog, which shows that the zero above came from the disabled
  // command and not from keys that never arrived.
  Press(ViewWindow(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(dialogs, 1);
}

TEST_F(DesktopToolsTest, CtrlSInEitherWindowSavesWhatTheCommandLineWrites) {
  testing_support::TempFolder folder;
  ClickStart();
  // Computed once for both cases, since saving changes neither the panel's texts nor the picture.
  const SameTextsRun expected(Panel().Texts());
  struct Case {
    QWidget* window;
    const char* name;
    imagefile::PictureFormat format;
    const char* offered;  // the dialog proposes the name used last
  };
  // The order of the cases matters: the second expects the name view.png that the first one saved.
  // It also picks a .ppm name over that .png proposal, so the format has to follow the chosen
  // name.
  const Case cases[] = {{&ViewWindow(), "view.png", imagefile::PictureFormat::Png, "/surface.png"},
                        {&PanelWindow(), "panel.ppm", imagefile::PictureFormat::Ppm, "/view.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder / c.name).string();
    QString offered;
    presenter.onFileDialog = [&](QFileDialog& dialog) {
      // Read before the timer fires, while the selection is still the dialog's own proposal and
      // not the path chosen below.
      offered = dialog.selectedFiles().value(0);
      QTimer::singleShot(0, &dialog, [&dialog, path] {
        dialog.selectFile(QString::fromStdString(path));
        // QFileDialog's accept is protected, so it is called by name through the meta-object,
        // which reaches slots whatever their access.
        QMetaObject::invokeMethod(&dialog, "accept");
      });
    };
    Press(*c.window, QKeySequence("Ctrl+S"));
    EXPECT_TRUE(offered.endsWith(c.offered)) << offered.toStdString();
    // There is no wait before reading, so the save has to be complete when Press returns. A file
    // that was not written reads as no bytes and fails the comparison.
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> saved{std::istreambuf_iterator<char>(file), {}};
    // The encoder also gets the scene's text, so equal bytes prove more than equal pixels: the
    // texts and the draw options stored with the picture have to agree too.
    EXPECT_EQ(saved, imagefile::EncodePicture(expected.picture, c.format,
                                        scenefile::ScenePictureText(Panel().Texts(), Panel().DrawOptions()))
                         .bytes);
  }
  EXPECT_TRUE(boxes.empty());
}

// Save picture's dialog offers the pictures' endings and the view's size
// and anti-aliasing; a size chosen there and a .svg name write an SVG of
// that size, as librsvg reads it.
TEST_F(DesktopToolsTest, SavePictureOffersTheSizeAndWritesAnSvgOfTheChosenSize) {
  testing_support::TempFolder folder;
  ClickStart();
  const std::string path = (folder / "chosen.svg").string();
  QString filter;
  int offeredWidth = 0, offeredAntialias = 0;
  presenter.onFileDialog = [&](QFileDialog& dialog) {
    filter = dialog.nameFilters().value(0);
    QSpinBox* width = dialog.findChild<QSpinBox*>("pictureWidth");
    QSpinBox* height = dialog.findChild<QSpinBox*>("pictureHeight");
    QSpinBox* antialias = dialog.findChild<QSpinBox*>("pictureAntialias");
    ASSERT_TRUE(width && height && antialias);
    // The offered values are taken before the boxes are set to 240 and 160, otherwise the test
    // would read back its own numbers.
    offeredWidth = width->value();
    offeredAntialias = antialias->value();
    width->setValue(240);
    height->setValue(160);
    QTimer::singleShot(0, &dialog, [&dialog, path] {
      dialog.selectFile(QString::fromStdString(path));
      QMetaObject::invokeMethod(&dialog, "accept");
    });
  };
  Press(ViewWindow(), QKeySequence("Ctrl+S"));
  WaitForRuns();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(filter, "Pictures (*.png *.bmp *.ppm *.pdf *.svg)");
  EXPECT_EQ(offeredWidth, Panel().ViewPicture().width);
  EXPECT_EQ(offeredAntialias, 1);
  // rsvg-convert writes a PNG at the SVG's own size and identify names its format and size, so
  // both tools must be installed. The quotes keep a path with spaces in one piece.
  const testing_support::ToolOutput read = testing_support::RunTool("rsvg-convert '" + path + "' | identify -");
  EXPECT_NE(read.text.find("PNG 240x160"), std::string::npos) << read.text;
}

// The menu's turntable through the save dialog and the progress dialog:
// the command line's bytes, and nothing at all once Cancel is pressed.
TEST_F(DesktopToolsTest, SaveTurntableWritesTheCommandLinesGifAndCancelWritesNothing) {
  testing_support::TempFolder folder;
  ClickStart();
  QString path;
  QString offered, filter;
  presenter.onFileDialog = [&](QFileDialog& dialog) {
    offered = dialog.selectedFiles().value(0);
    filter = dialog.nameFilters().value(0);
    // path is captured by reference so that the same hook serves both saves: it selects whatever
    // name path holds when the timer fires.
    QTimer::singleShot(0, &dialog, [&dialog, &path] {
      dialog.selectFile(path);
      QMetaObject::invokeMethod(&dialog, "accept");
    });
  };
  struct Shown {
    int maximum;
    Qt::WindowModality modality;
    QWidget* window;
  };
  std::vector<Shown> dialogs;
  bool pressCancel = false;
  presenter.onProgressDialog = [&](QProgressDialog& dialog) {
    dialogs.push_back({dialog.maximum(), dialog.windowModality(), dialog.parentWidget()});
    EXPECT_TRUE(dialog.isVisible());
    if (!pressCancel) return;
    // Pressed as soon as the dialog next sees its events: after a frame.
    QTimer::singleShot(0, &dialog, [&dialog] {
      // Takes the first push button found, which works as long as Cancel is the dialog's one
      // button.
      QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
    });
  };
  QAction* save = MenuAction(QString::fromUtf8("Save turntable\xE2\x80\xA6"));
  ASSERT_TRUE(save);

  path = QString::fromStdString((folder / "spin.gif").string());
  save->trigger();
  WaitForRuns();
  EXPECT_TRUE(offered.endsWith("/surface.gif")) << offered.toStdString();
  EXPECT_EQ(filter, "Animations and videos (*.gif *.mp4 *.webm)");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].maximum, 37);  // the frames, then the encoding
  EXPECT_EQ(dialogs[0].modality, Qt::WindowModal);
  EXPECT_EQ(dialogs[0].window, &ViewWindow());
  const std::string expected = (folder / "command-line.gif").string();
  // The 36 frames asked for here are the ones behind the progress maximum of 37, so a change in
  // the number of frames touches both places.
  const auto run = testing_support::CommandLineTurntable(Panel().Texts(), 36, expected);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string bytes = testing_support::FileBytes(path.toStdString());
  // Keeps two empty or missing files from passing as equal. The comparison after it uses
  // EXPECT_TRUE so that a failure does not print the whole GIF.
  EXPECT_GT(bytes.size(), 1000u);
  EXPECT_TRUE(bytes == testing_support::FileBytes(expected)) << "not the command line's GIF";

  pressCancel = true;
  path = QString::fromStdString((folder / "cancelled.gif").string());
  save->trigger();
  WaitForRuns();
  EXPECT_EQ(dialogs.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(path.toStdString()));
  // The two entries are spin.gif and command-line.gif, so a partly written or temporary file left
  // by the cancelled save would be noticed as well.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(QTest::qWaitFor(  // both closed
      [this] { return ViewWindow().findChildren<QProgressDialog*>().isEmpty(); }));
}

TEST_F(DesktopToolsTest, CtrlCPutsThePictureOnTheClipboard) {
  // The clipboard is shared beyond this test, so an image left there earlier would spoil the check
  // that the disabled shortcut copies nothing.
  QApplication::clipboard()->clear();
  Press(ViewWindow(), QKeySequence("Ctrl+C"));  // disabled: nothing yet
  EXPECT_TRUE(QApplication::clipboard()->image().isNull());
  ClickStart();
  Press(ViewWindow(), QKeySequence("Ctrl+C"));
  const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_BGR888);
  ASSERT_EQ(copied.size(), QSize(500, 500));
  image::TBitmap asBitmap = testing_support::FreshPicture();
  // BGR888 takes three bytes a pixel, so a row of 500 is 1500 bytes. Copying by scan line leaves
  // row padding and the order of rows in memory to the two classes. The size check before the loop
  // keeps it inside the copied image.
  for (int y = 0; y < 500; ++y) std::memcpy(asBitmap.ScanLine(y), copied.constScanLine(y), 1500);
  EXPECT_TRUE(SamePixels(asBitmap, SameTextsRun(Panel().Texts()).picture));
}

TEST_F(DesktopToolsTest, ADragShowsExactlyWhatTheCommandLinePaintsForItsAngles) {
  struct Case {
    QPoint by;
    const char *alfa, *beta;
  };
  // Each case starts from 85 and 25, and two pixels make one degree. 40 to the right gives 85 - 20
  // = 65; 20 to the left and 16 down give 95 and 33. In the last case 400 up would give 25 - 200 =
  // -175, which is held at -90.
  const Case cases[] = {{{40, 0}, "65", "25"}, {{-20, 16}, "95", "33"}, {{8, -400}, "81", "-90"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.alfa) + " " + c.beta);
    Drag({200, 200}, c.by);
    EXPECT_EQ(Edit(Panel().EditAlfa).text(), c.alfa);
    EXPECT_EQ(Edit(Panel().EditBeta).text(), c.beta);
    EXPECT_TRUE(SamePixels(Shown(), SameTextsRun(Panel().Texts()).picture));
    // Puts the starting angles back, because a drag turns on from the angles in the edits and the
    // next case would otherwise add to this one.
    Panel().EditAlfa->SetText("85");
    Panel().EditBeta->SetText("25");
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DesktopToolsTest, AFailingSettingDuringADragShowsItsBoxOnlyAtTheEnd) {
  ClickStart();
  // s-s is zero for any s, so the division fails wherever the surface is evaluated.
  Panel().EditRovY->SetText("1/(s-s)");
  SendMouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(QEvent::MouseMove, {120, 100}, Qt::NoButton, Qt::LeftButton);
  // Waiting while the button is still held lets the failed run finish, so the empty boxes below
  // mean the message is held back, not that it is merely late.
  WaitForRuns();
  EXPECT_EQ(Panel().Run.end, render::TRunOutcome::End::Message);
  EXPECT_TRUE(boxes.empty());
  SendMouse(QEvent::MouseButtonRelease, {120, 100}, Qt::LeftButton, Qt::NoButton);
  WaitForRuns();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.startsWith(QString::fromUtf8("Dělení nulou\ny(r,s) at r = ")))
      << boxes[0].text.toStdString();
}

TEST_F(DesktopToolsTest, AWheelNotchTowardTheScreenZoomsIn) {
  Wheel(120);
  // One notch in scales the window by 0.9: 7 becomes 6.3. Y2 reads 6.30 because it is written with
  // two decimals, unlike the other three.
  EXPECT_EQ(Edit(Panel().EditX1).text(), "-6.3");
  EXPECT_EQ(Edit(Panel().EditX2).text(), "6.3");
  EXPECT_EQ(Edit(Panel().EditY1).text(), "-6.3");
  EXPECT_EQ(Edit(Panel().EditY2).text(), "6.30");
  EXPECT_TRUE(SamePixels(Shown(), SameTextsRun(Panel().Texts()).picture));
  Wheel(-60);  // half a notch does nothing yet
  EXPECT_EQ(Edit(Panel().EditX1).text(), "-6.3");
  // The two half notches add up to -120, one whole notch out, and 6.3 / 0.9 brings the edge back
  // to exactly 7.
  Wheel(-60);
  EXPECT_EQ(Edit(Panel().EditX1).text(), "-7");
}

TEST_F(DesktopToolsTest, EnterInAnEditRecomputesYToThenStarts) {
  ActivatePanel();
  QLineEdit& x2 = Retype(Panel().EditX2, "10");
  QTest::keyClick(&x2, Qt::Key_Return);
  WaitForRuns();
  EXPECT_EQ(Edit(Panel().EditY2).text(), "10.00");
  EXPECT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted);
  // The picture is compared with the texts after the recomputation, so a Start that ran before Y2
  // was updated would show here as different pixels.
  EXPECT_TRUE(SamePixels(Shown(), SameTextsRun(Panel().Texts()).picture));
}

TEST_F(DesktopToolsTest, EnterOrSpaceOnAFocusedButtonPressesIt) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
    SCOPED_TRACE(key);
    int clicks = 0;
    // Replacing the handler counts presses without painting. It is set anew in each pass because
    // it refers to that pass's own counter.
    Panel().Start_Button->OnClick = [&clicks](forms::TControl*) { ++clicks; };
    ActivatePanel();
    Widget(*Panel().Start_Button).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Widget(*Panel().Start_Button), key);
    EXPECT_EQ(clicks, 1);
  }
}

// After the box the formula's edit has the focus with its caret where
// compiling stopped, or at its end, and nothing selected: the next key goes
// on from there instead of replacing the formula.
TEST_F(DesktopToolsTest, AfterAnErrorBoxTheFormulasCaretSitsAtTheFailingPlace) {
  ActivatePanel();
  QLineEdit& x = Retype(Panel().EditRovX, "sin(r)*(4+$");
  // Moves the focus to another edit first, so finding it in the formula afterwards proves that the
  // error handling put it there.
  Edit(Panel().EditSegmS).setFocus(Qt::MouseFocusReason);
  ClickStart();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.toStdString(),
            "Chybny vyraz\nx(r,s) at character 11: the formula breaks the rules of the formula "
            "language\nsin(r)*(4+$\n          ^\n"
            "this sign is not part of a formula: use numbers, r and s, functions such as "
            "sin(r), and + - * / ^ ( )");
  EXPECT_TRUE(QTest::qWaitFor([&x] { return QApplication::focusWidget() == &x; }));
  EXPECT_FALSE(x.hasSelectedText());
  // The message counts characters from 1 and the caret counts from 0: the $ is character 11, and
  // position 10 sits just before it.
  EXPECT_EQ(x.cursorPosition(), 10);
  boxes.clear();

  Retype(Panel().EditRovX, "sin(r)*(4+2*cos(s))");
  // This one compiles and fails on evaluation, so there is no failing character and the caret goes
  // to the end. The x formula is mended first, so that z is the one reported.
  QLineEdit& z = Retype(Panel().EditRovZ, "2*sqrt(r-9)");
  Edit(Panel().EditSegmS).setFocus(Qt::MouseFocusReason);
  ClickStart();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(QTest::qWaitFor([&z] { return QApplication::focusWidget() == &z; }));
  EXPECT_FALSE(z.hasSelectedText());
  EXPECT_EQ(z.cursorPosition(), z.text().size());
  // The view shows the cleared picture, not the surface before.
  EXPECT_EQ(GrabViewClient().pixelColor(250, 250), QColor(255, 255, 230));
}

TEST_F(DesktopToolsTest, KeyFFitsTheSurfaceInTheViewWindow) {
  ClickStart();
  // X1 and Y1 are joined into one text, so the check below passes when fitting moves either edge.
  // The pixel comparison then shows that the fitted window was written to the edits and painted
  // from them.
  const std::string window = Panel().EditX1->Text() + " " + Panel().EditY1->Text();
  Press(ViewWindow(), QKeySequence("F"));
  WaitForRuns();
  EXPECT_NE(Panel().EditX1->Text() + " " + Panel().EditY1->Text(), window);
  EXPECT_TRUE(SamePixels(Shown(), SameTextsRun(Panel().Texts()).picture));
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace qt_test
