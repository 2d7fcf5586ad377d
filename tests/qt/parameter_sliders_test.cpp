// SPDX-License-Identifier: GPL-3.0-or-later
// The parameters' sliders on screen: View > Parameter sliders shows the
// strip under the row, legible and inside the grown panel; a drag of a
// slider's handle paints the value it ends on and is one undo step, and a
// key's single step paints too.

#include <QFontMetrics>
#include <QSlider>

#include "panel/PanelLayout.h"
#include "panel/ParameterSliders.h"
#include "qt/desktop_fixture.h"
#include "support/SameTextsRun.h"

namespace qt_test {
namespace {

class SlidersTest : public DesktopTest {
 protected:
  QSlider& Slider(int p) { return static_cast<QSlider&>(Widget(*Panel().Sliders().Slider(p))); }
  // The panel's torus with its tube radius K from 0 to 4, painted at 0.
  void TypeTube() {
    Retype(Panel().EditRovX, "sin(r)*(4+k*cos(s))");
    Retype(Panel().EditRovY, "cos(r)*(4+k*cos(s))");
    Retype(Panel().EditRovZ, "k*sin(s)");
    Retype(Panel().Sliders().ToEdit(0), "4");
    ClickStart();
  }
  // The tube with its radius written in, as the view's picture.
  QImage WrittenIn(const std::string& k) {
    scene::TPanelTexts texts = Panel().Texts();
    texts[scene::field::EditRovX] = "sin(r)*(4+" + k + "*cos(s))";
    texts[scene::field::EditRovY] = "cos(r)*(4+" + k + "*cos(s))";
    texts[scene::field::EditRovZ] = k + "*sin(s)";
    const image::TBitmap picture = testing_support::SameTextsRun(texts).picture;
    return QImage(picture.ScanLine(0), picture.Width(), picture.Height(), picture.Stride(),
                  QImage::Format_BGR888)
        .convertToFormat(QImage::Format_RGB32);
  }
  QImage Shown() {
    return Widget(*panel::Draw3D->Image).grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(SlidersTest, TheStripShowsLegiblyInTheGrownPanel) {
  EXPECT_FALSE(Slider(0).isVisible());
  panel::Draw3D->Execute(panel::kParameterSliders);
  QWidget& window = PanelWindow();
  EXPECT_EQ(window.height(), panel::kPanelClientHeight + panel::TParameterSliders::kHeight);
  for (const char* name : {"StaticTextSliderK", "EditFromK", "SliderK", "EditToK",
                           "StaticTextSliderT", "EditFromT", "SliderT", "EditToT"}) {
    SCOPED_TRACE(name);
    QWidget& widget = Widget(*Panel().FindControl(name));
    EXPECT_TRUE(widget.isVisible());
    EXPECT_TRUE(window.rect().contains(widget.geometry()));
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
      EXPECT_LE(QFontMetrics(edit->font()).horizontalAdvance(edit->text()), edit->width() - 8);
    }
  }
  EXPECT_EQ(Edit(Panel().Sliders().FromEdit(0)).text(), "0");
  EXPECT_EQ(Edit(Panel().Sliders().ToEdit(0)).text(), "1");
}

TEST_F(SlidersTest, ADragPaintsWhereItEndsAndIsOneUndoStep) {
  panel::Draw3D->Execute(panel::kParameterSliders);
  TypeTube();
  QSlider& slider = Slider(0);
  slider.setSliderDown(true);
  for (int at = 10; at <= 500; at += 10) {
    slider.setValue(at);
    QCoreApplication::processEvents();
  }
  slider.setSliderDown(false);  // let go
  WaitForRuns();
  EXPECT_EQ(Edit(Panel().ParameterEdit(0)).text(), "2");
  EXPECT_EQ(Shown(), WrittenIn("2"));
  // A key moves it one step, and paints that value.
  slider.setFocus();
  slider.triggerAction(QAbstractSlider::SliderSingleStepAdd);
  WaitForRuns();
  EXPECT_EQ(Edit(Panel().ParameterEdit(0)).text(), "2.004");
  EXPECT_EQ(Shown(), WrittenIn("2.004"));
  // Undo takes back the step, then the whole drag.
  Panel().Undo(nullptr);
  WaitForRuns();
  EXPECT_EQ(Edit(Panel().ParameterEdit(0)).text(), "2");
  Panel().Undo(nullptr);
  WaitForRuns();
  EXPECT_EQ(Edit(Panel().ParameterEdit(0)).text(), "0");
  EXPECT_EQ(slider.value(), 0);
  EXPECT_EQ(Shown(), WrittenIn("0"));
}

}  // namespace
}  // namespace qt_test
