// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures on screen: drawn from the bitmap's own bytes, clipped by the
// panel's border, and repainted while Start runs.

#include <QEvent>
#include <QImage>
#include <QTest>
#include <cstdint>

#include "qt/desktop_fixture.h"

namespace qt_test {
namespace {

// Fills the visible picture with a pattern that differs in every channel.
void PaintPattern(image::TBitmap& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
      row[3 * x] = static_cast<std::uint8_t>(x);          // blue
      row[3 * x + 1] = static_cast<std::uint8_t>(y);      // green
      row[3 * x + 2] = static_cast<std::uint8_t>(x + 2 * y);  // red
    }
  }
}

QColor BitmapColor(const image::TBitmap& bitmap, int x, int y) {
  const std::uint8_t* pixel = bitmap.ScanLine(y) + 3 * x;
  return QColor(pixel[2], pixel[1], pixel[0]);
}

TEST_F(DesktopTest, ViewWindowShowsTheBitmapOnePixelInFromThePanelCorner) {
  image::TBitmap& bitmap = panel::Draw3D->Image->Picture;
  PaintPattern(bitmap);
  panel::Draw3D->BeginLine->SetVisible(false);  // it lies over the empty view
  const QImage shown = GrabViewClient();
  ASSERT_EQ(shown.size(), QSize(500, 500));
  int wrong = 0;
  for (int y = 0; y < 499; ++y)
    for (int x = 0; x < 499; ++x)
      wrong += shown.pixelColor(x + 1, y + 1) != BitmapColor(bitmap, x, y);
  EXPECT_EQ(wrong, 0);
  // The panel's border stays along the top and left; the bitmap's last row
  // and column lie outside the panel. (The last pixel of each border line
  // belongs to the bottom and right edges of the frame.)
  for (int i = 1; i < 499; ++i) {
    EXPECT_EQ(shown.pixelColor(0, i), shown.pixelColor(0, 0));
    EXPECT_EQ(shown.pixelColor(i, 0), shown.pixelColor(0, 0));
  }
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    return false;
  }
};

// Start returns at once; the picture is shown while the run paints it.
TEST_F(DesktopTest, StartRepaintsThePictureWhileItRuns) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ViewWindow()));
  QWidget& image = Widget(*panel::Draw3D->Image);
  PaintCounter counter;
  image.installEventFilter(&counter);
  Panel().Start_Button->Click();
  EXPECT_EQ(counter.paints, 0);
  WaitForRuns();
  image.removeEventFilter(&counter);
  EXPECT_TRUE(boxes.empty());
  EXPECT_GE(counter.paints, 1);
  // Cleared to red 255, green 255, blue 230 before painting: the corner
  // is never reached by the default surface.
  EXPECT_EQ(image.grab().toImage().pixelColor(0, 0), QColor(255, 255, 230));
}

TEST_F(DesktopTest, ClickingStartPaintsTheSamePictureAsTheCommandLine) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&PanelWindow()));
  ClickStart();
  ASSERT_TRUE(boxes.empty());
  QImage kept(QString(TESSALINE_TEST_DATA) + "/golden/default.png");
  ASSERT_EQ(kept.size(), QSize(500, 500));
  kept = kept.convertToFormat(QImage::Format_RGB888);
  const QImage shown = GrabViewClient();
  int wrong = 0;
  for (int y = 0; y < 499; ++y)
    for (int x = 0; x < 499; ++x)
      wrong += shown.pixelColor(x + 1, y + 1) != kept.pixelColor(x, y);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace qt_test
