// SPDX-License-Identifier: GPL-3.0-or-later
// Both windows following their size on screen: the view's picture at the
// window's size shown pixel for pixel, the last one scaled until it arrives,
// full screen, and the panel's least size and widening edits.

#include <QImage>
#include <QScreen>
#include <QTest>
#include <cstdint>

#include "numeric/NumberRule.h"
#include "panel/PanelLayout.h"
#include "scene/Gallery.h"
#include "qt/desktop_fixture.h"

namespace qt_test {
namespace {

QColor BitmapColor(const image::TBitmap& bitmap, int x, int y) {
  const std::uint8_t* pixel = bitmap.ScanLine(y) + 3 * x;
  return QColor(pixel[2], pixel[1], pixel[0]);
}

// Waits until the view's picture has the size and no run is in progress.
bool PictureArrives(panel::TControl_Panel& panel, int width, int height) {
  return QTest::qWaitFor(
      [&] {
        const image::TBitmap& picture = panel::Draw3D->Picture();
        return picture.Width() == width && picture.Height() == height && !panel.Running();
      },
      60000);
}

TEST_F(DesktopTest, AResizedViewShowsTheOldPictureScaledThenItsOwnPixelForPixel) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ViewWindow()));
  ClickStart();
  ResizeViewClient(800, 600);
  // At once: the 500 x 500 picture stretched over the whole window, its
  // cleared corner colour reaching the far corner, not the window's grey.
  const QImage stretched = GrabViewClient();
  ASSERT_EQ(stretched.size(), QSize(800, 600));
  EXPECT_EQ(stretched.pixelColor(795, 595), QColor(255, 255, 230));
  EXPECT_EQ(panel::Draw3D->Picture().Width(), 500);

  ASSERT_TRUE(PictureArrives(Panel(), 800, 600));
  EXPECT_TRUE(boxes.empty());
  // The window keeps its centre and its height, and widens: 14 * 800 / 600.
  EXPECT_EQ(Panel().EditX1->Text(), "-9.333333333333334");
  EXPECT_EQ(Panel().EditY1->Text(), "-7");
  EXPECT_EQ(Panel().EditY2->Text(), "7");
  const image::TBitmap& bitmap = panel::Draw3D->Picture();
  const QImage shown = GrabViewClient();
  int wrong = 0;
  for (int y = 0; y < 599; ++y)
    for (int x = 0; x < 799; ++x)
      wrong += shown.pixelColor(x + 1, y + 1) != BitmapColor(bitmap, x, y);
  EXPECT_EQ(wrong, 0);
  // The mouse reaches the whole picture: the image covers the window.
  EXPECT_EQ(Widget(*panel::Draw3D->Image).geometry(), QRect(1, 1, 800, 600));
}

// Full screen and back: the surface stays where it was on the view plane,
// all of it shown, and leaving full screen gives the window back as typed.
TEST_F(DesktopTest, FullScreenKeepsTheWindowsCentreAndLeavingItGivesTheWindowBack) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ViewWindow()));
  Panel().ShowPreset(*scene::FindPreset("helicoid"));
  ASSERT_TRUE(PictureArrives(Panel(), 500, 500));
  const std::string before[] = {Panel().EditX1->Text(), Panel().EditX2->Text(),
                                Panel().EditY1->Text(), Panel().EditY2->Text()};
  panel::Draw3D->Execute("Full screen");
  const QSize screen = ViewWindow().screen()->size();
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const image::TBitmap& picture = panel::Draw3D->Picture();
    return picture.Width() != 500 && !Panel().Running();
  }, 60000));
  const auto number = [](forms::TEdit* edit) {
    return static_cast<double>(numeric::ReadNumber(edit->Text()).value());
  };
  const double x1 = number(Panel().EditX1), x2 = number(Panel().EditX2),
               y1 = number(Panel().EditY1), y2 = number(Panel().EditY2);
  const double X1 = -7, X2 = 7, Y1 = -5, Y2 = 9;  // the helicoid's window at 500 x 500
  EXPECT_NEAR(x1 + x2, X1 + X2, 1e-9);
  EXPECT_NEAR(y1 + y2, Y1 + Y2, 1e-9);
  EXPECT_LE(x1, X1 + 1e-9);
  EXPECT_GE(y2, Y2 - 1e-9);
  EXPECT_GE(x2 - x1, X2 - X1 - 1e-9);
  EXPECT_GE(y2 - y1, Y2 - Y1 - 1e-9);
  EXPECT_TRUE(screen.isValid());
  panel::Draw3D->Execute("Leave full screen");
  ASSERT_TRUE(PictureArrives(Panel(), 500, 500));
  EXPECT_EQ(Panel().EditX1->Text(), before[0]);
  EXPECT_EQ(Panel().EditX2->Text(), before[1]);
  EXPECT_EQ(Panel().EditY1->Text(), before[2]);
  EXPECT_EQ(Panel().EditY2->Text(), before[3]);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DesktopTest, F11PutsTheViewInFullScreenAndEscapeTakesItOut) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ViewWindow()));
  panel::Draw3D->Execute("Full screen");
  EXPECT_TRUE(ViewWindow().isFullScreen());
  EXPECT_TRUE(panel::Draw3D->FullScreen());
  ASSERT_TRUE(QTest::qWaitFor(
      [] { return panel::Draw3D->FindCommand("Full screen")->Checked == true; }));
  panel::Draw3D->Execute("Leave full screen");
  EXPECT_FALSE(ViewWindow().isFullScreen());
  EXPECT_FALSE(panel::Draw3D->FullScreen());
}

TEST_F(DesktopTest, ThePanelKeepsEveryControlInSightAndWidensItsFormulas) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&PanelWindow()));
  PanelWindow().resize(120, 80);  // smaller than allowed
  EXPECT_EQ(PanelWindow().size(), QSize(panel::kPanelClientWidth, panel::kPanelClientHeight));
  for (const forms::TControl* control : {static_cast<forms::TControl*>(Panel().Start_Button),
                                      static_cast<forms::TControl*>(Panel().Exit_Button)}) {
    const QWidget& button = Widget(*control);
    EXPECT_TRUE(button.isVisible()) << control->Name();
    EXPECT_TRUE(PanelWindow().rect().contains(button.geometry())) << control->Name();
  }
  PanelWindow().resize(700, 222);
  EXPECT_EQ(Widget(*Panel().EditRovZ).width(), 158 + 302);
  EXPECT_EQ(Widget(*Panel().Exit_Button).geometry().right(), 305 + 302 + 39);
}

}  // namespace
}  // namespace qt_test

namespace qt_test {
namespace {

// The program sizing the view itself, side by side as the last state
// brought back does: the picture follows as after a resize by the user.
TEST_F(DesktopTest, AViewSizedByTheProgramPaintsAtThatSize) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ViewWindow()));
  ClickStart();
  panel::Draw3D->SetClientWidth(640);
  panel::Draw3D->SetClientHeight(360);
  ASSERT_TRUE(PictureArrives(Panel(), 640, 360));
  EXPECT_EQ(Widget(*panel::Draw3D->Image).geometry(), QRect(1, 1, 640, 360));
  EXPECT_EQ(Panel().EditX1->Text(), "-12.444444444444445");  // 7 * 640 / 360
  EXPECT_EQ(Panel().EditY2->Text(), "7");
}

// A change of the form that does not place the window, such as its title
// after a run, leaves the window where the user moved it.
TEST_F(DesktopTest, AViewMovedByTheUserStaysThereWhenItsTitleChanges) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ViewWindow()));
  ViewWindow().move(600, 300);
  panel::Draw3D->SetCaption("elsewhere");
  EXPECT_EQ(ViewWindow().pos(), QPoint(600, 300));
  panel::Draw3D->SetLeft(200);  // the form placing it still does
  EXPECT_EQ(ViewWindow().pos(), QPoint(200, 40));
}

}  // namespace
}  // namespace qt_test
