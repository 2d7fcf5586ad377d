// SPDX-License-Identifier: GPL-3.0-or-later
// Fit in the desktop program, on the headless presentation: the menu's Fit
// (key F) types the fitted window into the fields and paints it as a Start
// of those texts would, as one step of the undo history; Fit new surfaces
// fits a Start only when its surface changed.

#include <gtest/gtest.h>

#include <string>

#include "render/ViewFit.h"
#include "scene/Gallery.h"
#include "support/HeadlessProgram.h"
#include "support/SameTextsRun.h"

namespace {

using testing_support::SamePixels;
using testing_support::SameTextsRun;
namespace field = scene::field;

class FitCommands : public testing::Test {
 protected:
  panel::TControl_Panel& Panel() { return program.Panel(); }
  panel::TDraw3D& View() { return program.View(); }
  std::string Window() {
    return Panel().EditX1->Text() + " " + Panel().EditX2->Text() + " " + Panel().EditY1->Text() +
           " " + Panel().EditY2->Text() + " " + Panel().EditD->Text();
  }
  // The share of the picture's width or height, the larger, that its
  // painted pixels span.
  double PaintedFill() {
    const image::TBitmap& picture = View().Image->Picture;
    int left = picture.Width(), right = -1, top = picture.Height(), bottom = -1;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) {
        const std::uint8_t* p = picture.ScanLine(y) + 3 * x;
        if (p[0] == 230 && p[1] == 255 && p[2] == 255) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    return std::max(double(right - left + 1) / picture.Width(),
                    double(bottom - top + 1) / picture.Height());
  }

  testing_support::HeadlessProgram program;
};

TEST_F(FitCommands, FitPaintsTheFittedTextsAndIsOneUndoStep) {
  Panel().ShowPreset(*scene::FindPreset("helicoid"));
  const scene::TPanelTexts before = Panel().Texts();
  const std::string window = Window();
  View().Execute(panel::TControl_Panel::kFit);
  ASSERT_NE(Window(), window);
  EXPECT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted);
  EXPECT_TRUE(SamePixels(View().Image->Picture, SameTextsRun(Panel().Texts()).picture));
  EXPECT_NEAR(PaintedFill(), 0.9, 0.01);
  // Fit again changes nothing; one undo goes back to the gallery's window.
  const std::string fitted = Window();
  View().Execute(panel::TControl_Panel::kFit);
  EXPECT_EQ(Window(), fitted);
  View().Execute("Undo");
  EXPECT_EQ(Panel().Texts(), before);
  EXPECT_TRUE(program.presenter.boxes.empty());
}

TEST_F(FitCommands, FitNewSurfacesFitsAStartOnlyWhenItsSurfaceChanged) {
  ASSERT_FALSE(Panel().FitsNewSurfaces());  // off by default
  Panel().ShowPreset(*scene::FindPreset("sphere"));
  EXPECT_EQ(Window(), "-5 5 -5 5.00 15");  // the gallery's own window
  View().Execute(panel::TControl_Panel::kFitNewSurfaces);
  ASSERT_TRUE(Panel().FitsNewSurfaces());
  Panel().ShowPreset(*scene::FindPreset("cone"));
  const std::string fitted = Window();
  EXPECT_NE(fitted.substr(0, 11), "-5 5 -4 5.0");
  EXPECT_NEAR(PaintedFill(), 0.9, 0.01);
  // A new view of the same surface is painted as asked.
  Panel().EditX1->SetText("-9");
  Panel().EditX1->Exit();
  Panel().Start_Button->Click();
  EXPECT_EQ(Panel().EditX1->Text(), "-9");
  // New ranges are a new surface.
  Panel().EditR2->SetText("2");
  Panel().Start_Button->Click();
  EXPECT_NE(Panel().EditX1->Text(), "-9");
  EXPECT_TRUE(SamePixels(View().Image->Picture, SameTextsRun(Panel().Texts()).picture));
}

}  // namespace
