// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "numeric/NumberRule.h"
#include "support/HeadlessProgram.h"

namespace {

using testing_support::HeadlessProgram;
namespace field = scene::field;

// Expected value of an edit whose number is narrowed before it is stored. The text must be a
// number, since value() throws on an empty result.
double Narrowed(const char* text) { return numeric::Narrow40(numeric::ReadNumber(text).value()); }

TEST(ReadControls, CopiesEveryEditWithItsConversion) {
  HeadlessProgram program;
  auto& p = program.Panel();
  p.EditX1->SetText("-6.28");
  p.EditX2->SetText("6.28 ");  // blanks around a number are no part of it
  p.EditR1->SetText("0,1");    // a decimal comma is a point
  p.EditR2->SetText("2.6");
  p.EditS1->SetText("1e-40");
  p.EditS2->SetText(" 6.64");
  p.EditSegmR->SetText("20.9");
  p.EditSegmS->SetText("0");  // the run stops at the step division
  p.EditAlfa->SetText("6.28");
  p.EditBeta->SetText("12,5");
  p.EditAlfaLight->SetText("2.6");
  p.EditBetaLight->SetText("-3\t");
  p.EditD->SetText("6.64");
  p.EditRovX->SetText("sin(r) ");
  program.Start();

  const render::TViewState& v = program.Panel().ViewState();
  EXPECT_EQ(v.X1, Narrowed("-6.28"));
  EXPECT_EQ(v.X2, 6.279999999998836);
  EXPECT_EQ(v.Y1, -7);
  EXPECT_EQ(v.Y2, 7);
  EXPECT_EQ(v.R1, Narrowed("0.1"));
  EXPECT_EQ(v.R2, 2.599999999998545);
  EXPECT_EQ(v.S1, 0);
  EXPECT_EQ(v.S2, 6.639999999999418);
  EXPECT_EQ(v.AlfaLight, 2.6);  // angles and distance keep the nearest Double
  EXPECT_EQ(v.BetaLight, -3);
  EXPECT_EQ(v.Dist, 6.64);
  const render::TRunOutcome& run = p.Run;
  EXPECT_EQ(run.SegmR, 20);
  EXPECT_EQ(run.SegmS, 0);
  EXPECT_EQ(run.Alfa, 6.28);
  EXPECT_EQ(run.Beta, 12.5);
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_EQ(program.presenter.boxes[0].text, "Floating point division by zero.\nSegments in s: 0");
  EXPECT_EQ(program.presenter.focused, p.EditSegmS);
}

// A number edit that holds no number refuses the Start: the box says
// "Chybne cislo", names the edit and its text and glosses the message, the
// focus goes there, and
// neither the view state nor the picture of the last run changes.
TEST(ReadControls, ATextThatIsNotANumberRefusesTheStartBeforeAnythingIsDrawn) {
  const struct {
    field::Field edit;
    const char* text;
    const char* box;
  } cases[] = {
      {field::EditD, "abc", "Chybne cislo\nCenter Dist: \"abc\": a number that cannot be read\ntype a plain number such as 2.5, -0,5 or 1e3"},
      {field::EditD, "", "Chybne cislo\nCenter Dist: \"\": a number that cannot be read\ntype a plain number such as 2.5, -0,5 or 1e3"},
      {field::EditR2, "6.28.", "Chybne cislo\nr to: \"6.28.\": a number that cannot be read\ntype a plain number such as 2.5, -0,5 or 1e3"},
      {field::EditX1, "1e", "Chybne cislo\nx from: \"1e\": a number that cannot be read\ntype a plain number such as 2.5, -0,5 or 1e3"},
      {field::EditAlfa, "-", "Chybne cislo\nHorizont. angle: \"-\": a number that cannot be read\ntype a plain number such as 2.5, -0,5 or 1e3"},
      {field::EditBetaLight, "3 0", "Chybne cislo\nLight vertical angle: \"3 0\": a number that cannot be read\ntype a plain number such as 2.5, -0,5 or 1e3"},
      {field::EditSegmR, "abc", "Chybne cislo\nSegments in r: \"abc\": a number that cannot be read\ntype a plain number such as 2.5, -0,5 or 1e3"},
      {field::EditSegmS, " ", "Chybne cislo\nSegments in s: \" \": a number that cannot be read\ntype a plain number such as 2.5, -0,5 or 1e3"},
      {field::EditY2, ".", "Chybne cislo\ny to: \".\": a number that cannot be read\ntype a plain number such as 2.5, -0,5 or 1e3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(scene::FieldDesign(c.edit).name) + " \"" + c.text + "\"");
    HeadlessProgram program;
    program.Start();
    const render::TViewState before = program.Panel().ViewState();
    const image::TBitmap picture = program.View().Image->Picture;
    program.Panel().FieldEdit(c.edit)->SetText(c.text);
    program.Panel().EditR1->SetText("1");  // would change the state if it were read
    program.Start();

    ASSERT_EQ(program.presenter.boxes.size(), 1u);
    EXPECT_EQ(program.presenter.boxes[0].kind, forms::MessageBox::Kind::Error);
    EXPECT_EQ(program.presenter.boxes[0].text, c.box);
    EXPECT_EQ(program.presenter.focused, program.Panel().FieldEdit(c.edit));
    EXPECT_EQ(program.Panel().ViewState().R1, before.R1);
    EXPECT_EQ(program.Panel().ViewState().Eye, before.Eye);
    EXPECT_EQ(0, std::memcmp(program.View().Image->Picture.ScanLine(0), picture.ScanLine(0),
                             static_cast<std::size_t>(picture.Stride()) * picture.Height()));
  }
}

// With several, the first in tab order is named.
TEST(ReadControls, TheFirstTextThatIsNotANumberIsNamed) {
  HeadlessProgram program;
  program.Panel().EditSegmS->SetText("x");
  program.Panel().EditD->SetText("y");
  program.Panel().EditBeta->SetText("z");
  program.Start();
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_EQ(program.presenter.boxes[0].text, "Chybne cislo\nVertical angle: \"z\": a number that cannot be read\ntype a plain number such as 2.5, -0,5 or 1e3");
  EXPECT_EQ(program.presenter.focused, program.Panel().EditBeta);
}

struct BadCount {
  const char* edit;
  const char* text;
  const char* report;
};

// The report names the edit under the fault's text and the focus goes there.
TEST(ReadControls, OutOfRangeValuesEndTheRunBeforeThePictureIsTouched) {
  const BadCount cases[] = {
      {"EditR2", "1e40", "Floating point overflow.\nr to: 1e40"},
      {"EditSegmR", "1e40", "Floating point overflow.\nSegments in r: 1e40"},
      {"EditSegmS", "3e9", "Invalid floating point operation.\nSegments in s: 3e9"},
      {"EditSegmR", "-2147483649", "Invalid floating point operation.\nSegments in r: -2147483649"},
      {"EditAlfa", "1e400", "Floating point overflow.\nHorizont. angle: 1e400"},
  };
  for (const auto& c : cases) {
    HeadlessProgram program;
    static_cast<forms::TEdit*>(program.Panel().FindControl(c.edit))->SetText(c.text);
    program.Start();
    ASSERT_EQ(program.presenter.boxes.size(), 1u) << c.edit << "=" << c.text;
    EXPECT_EQ(program.presenter.boxes[0].kind, forms::MessageBox::Kind::FaultReport);
    EXPECT_EQ(program.presenter.boxes[0].text, c.report);
    EXPECT_EQ(program.presenter.focused, program.Panel().FindControl(c.edit));
    EXPECT_TRUE(HeadlessProgram::AllPixels(program.View().Image->Picture, 255, 255, 255));
    EXPECT_EQ(program.Panel().ViewState().Eye, geometry::TPoint3D{});  // the view was not set up
  }
}

// Past the reading, the window's width and a step's count are what a
// fault of the set-up divides by: the report names that edit, the focus
// goes there.
TEST(ReadControls, AFaultWhileSettingUpNamesTheEditItDividesBy) {
  const BadCount cases[] = {
      {"EditX2", "-7", "Floating point division by zero.\nx to: -7"},
      {"EditY2", "-7", "Floating point division by zero.\ny to: -7"},
      {"EditSegmR", "0", "Floating point division by zero.\nSegments in r: 0"},
      {"EditSegmS", "0", "Floating point division by zero.\nSegments in s: 0"},
  };
  for (const auto& c : cases) {
    HeadlessProgram program;
    static_cast<forms::TEdit*>(program.Panel().FindControl(c.edit))->SetText(c.text);
    program.Start();
    ASSERT_EQ(program.presenter.boxes.size(), 1u) << c.edit << "=" << c.text;
    EXPECT_EQ(program.presenter.boxes[0].kind, forms::MessageBox::Kind::FaultReport);
    EXPECT_EQ(program.presenter.boxes[0].text, c.report);
    EXPECT_EQ(program.presenter.focused, program.Panel().FindControl(c.edit));
  }
}

}  // namespace
