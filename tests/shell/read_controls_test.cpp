/*
 * Types texts into the panel's edits, presses Start, and checks either the numbers that reach the
 * view and the run outcome or the fault that ends the run. The r and s ranges are narrowed to 40
 * bits, angles and distance stay Double, and segment counts become whole numbers. Texts must be
 * set before Start, and the results are read straight after it.
 */
#include <gtest/gtest.h>

#include "numeric/NumberRule.h"
#include "support/HeadlessProgram.h"

namespace {

using testing_support::HeadlessProgram;

double Narrowed(const char* text) { return numeric::Narrow40(numeric::ReadNumber(text)); }

TEST(ReadControls, CopiesEveryEditWithItsConversion) {
  HeadlessProgram program;
  auto& p = program.Panel();
  p.EditX1->SetText("-6.28");
  p.EditX2->SetText("6.28 ");  // the blank breaks the rule: 628
  p.EditR1->SetText("0.1");
  p.EditR2->SetText("2.6");
  p.EditS1->SetText("1e-40");
  p.EditS2->SetText("6.64");
  p.EditSegmR->SetText("20.9");
  p.EditSegmS->SetText("abc");  // 0: the run stops at the step division
  p.EditAlfa->SetText("6.28");
  p.EditBeta->SetText("12,5");
  p.EditAlfaLight->SetText("2.6");
  p.EditBetaLight->SetText("-3x");
  p.EditD->SetText("6.64");
  p.EditRovX->SetText("sin(r) ");
  program.Start();

  const graph3d::TDraw3D& v = program.View();
  EXPECT_EQ(v.X1, Narrowed("-6.28"));
  EXPECT_EQ(v.X2, 628);
  EXPECT_EQ(v.Y1, -7);
  EXPECT_EQ(v.Y2, 7);
  EXPECT_EQ(v.R1, Narrowed("0.1"));
  // Between 2 and 4 a 40-bit significand moves in steps of 2^-38, so 2.6 lands about 1.5e-12 low.
  // The literal pins the narrowing itself, which a comparison through Narrowed would not.
  EXPECT_EQ(v.R2, 2.599999999998545);
  EXPECT_EQ(v.S1, 0);
  EXPECT_EQ(v.S2, 6.639999999999418);
  EXPECT_EQ(v.AlfaLight, 2.6);  // angles and distance keep the nearest Double
  // The x in "-3x" breaks the rule: the sign is dropped and reading ends at the x.
  EXPECT_EQ(v.BetaLight, 3);
  EXPECT_EQ(v.Dist, 6.64);
  const panel::TRunOutcome& run = p.Run;
  EXPECT_EQ(run.SegmR, 20);
  EXPECT_EQ(run.SegmS, 0);
  EXPECT_EQ(run.Alfa, 6.28);
  EXPECT_EQ(run.Beta, 12);
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_EQ(program.presenter.boxes[0].text, "Floating point division by zero.");
}

struct BadCount {
  const char* edit;
  const char* text;
  const char* report;
};

// 1e40 is beyond the narrow range and 1e400 beyond Double, so both overflow; 3e9 and -2147483649
// can be narrowed but fit no signed 32-bit integer, hence the invalid operation.
TEST(ReadControls, OutOfRangeValuesEndTheRunBeforeThePictureIsTouched) {
  const BadCount cases[] = {
      {"EditR2", "1e40", "Floating point overflow."},
      {"EditSegmR", "1e40", "Floating point overflow."},
      {"EditSegmS", "3e9", "Invalid floating point operation."},
      {"EditSegmR", "-2147483649", "Invalid floating point operation."},
      {"EditAlfa", "1e400", "Floating point overflow."},
  };
  for (const auto& c : cases) {
    HeadlessProgram program;
    static_cast<ui::TEdit*>(program.Panel().FindControl(c.edit))->SetText(c.text);
    program.Start();
    ASSERT_EQ(program.presenter.boxes.size(), 1u) << c.edit << "=" << c.text;
    EXPECT_EQ(program.presenter.boxes[0].kind, ui::MessageBox::Kind::FaultReport);
    EXPECT_EQ(program.presenter.boxes[0].text, c.report);
    EXPECT_TRUE(HeadlessProgram::AllPixels(program.View().Image->Picture, 255, 255, 255));
    EXPECT_EQ(program.View().Eye, graph3d::TPoint3D{});  // the view was not set up
  }
}

}  // namespace
