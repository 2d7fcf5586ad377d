// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's row of parameters: K, N and T start at 0, a value typed in is
// what Start paints with (the surface with the value written in), the
// formulas' note on a parameter goes once it is set, a text that is not a
// number is marked and refused by Start, and a scene fills the row.

#include <gtest/gtest.h>

#include <fstream>

#include "scenefile/SceneFiles.h"
#include "support/HeadlessProgram.h"
#include "support/SameTextsRun.h"
#include "support/TempFolder.h"

namespace {

namespace field = scene::field;
using testing_support::SamePixels;
using testing_support::SameTextsRun;

constexpr const char* kNoteOnK = "K is 0 here; set it under Parameters";

class ParameterRow : public testing::Test {
 protected:
  testing_support::HeadlessProgram program;
  panel::TControl_Panel& Panel() { return program.Panel(); }
  forms::TEdit& K() { return *Panel().ParameterEdit(0); }
  forms::TEdit& T() { return *Panel().ParameterEdit(2); }
  // The panel's torus with its tube radius K.
  void TypeTube() {
    Panel().EditRovX->SetText("sin(r)*(4+k*cos(s))");
    Panel().EditRovY->SetText("cos(r)*(4+k*cos(s))");
    Panel().EditRovZ->SetText("k*sin(s)");
  }
};

TEST_F(ParameterRow, StartsAt0AndPaintsWithTheValueTyped) {
  for (int p = 0; p < scene::kParameterCount; ++p)
    EXPECT_EQ(Panel().ParameterEdit(p)->Text(), "0");
  TypeTube();
  EXPECT_EQ(Panel().EditRovX->Hint(), kNoteOnK);
  EXPECT_TRUE(Panel().EditRovX->Marked());
  K().SetText("2");
  EXPECT_EQ(Panel().EditRovX->Hint(), "");
  EXPECT_FALSE(Panel().EditRovX->Marked());
  program.Start();
  ASSERT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted) << Panel().Run.Text();
  EXPECT_TRUE(SamePixels(program.View().Image->Picture, SameTextsRun(scene::DefaultTexts()).picture));
  // Back at 0, the note returns and the tube is flat again.
  K().SetText("0.0");
  EXPECT_EQ(Panel().EditRovZ->Hint(), kNoteOnK);
  program.Start();
  EXPECT_FALSE(SamePixels(program.View().Image->Picture, SameTextsRun(scene::DefaultTexts()).picture));
}

TEST_F(ParameterRow, ResetToDefaultsSetsThemTo0AndKeepsTheDrawOptions) {
  program.View().Execute("Grid lines");
  K().SetText("2");
  T().SetText("x");
  Panel().ResetToDefaults(nullptr);
  EXPECT_EQ(K().Text(), "0");
  EXPECT_EQ(T().Text(), "0");
  EXPECT_FALSE(T().Marked());
  scene::TDrawOptions grid;
  grid.grid = true;
  EXPECT_EQ(Panel().DrawOptions(), grid);
  ASSERT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted) << Panel().Run.Text();
}

TEST_F(ParameterRow, ATextThatIsNotANumberIsMarkedAndRefused) {
  program.Start();
  const image::TBitmap before = program.View().Image->Picture;
  T().SetText("1.5x");
  EXPECT_TRUE(T().Marked());
  EXPECT_EQ(T().Hint(), "not a number");
  program.Start();
  EXPECT_EQ(Panel().Run.message, formula::TMessage::BadNumber);
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_NE(program.presenter.boxes[0].text.find("T: \"1.5x\""), std::string::npos)
      << program.presenter.boxes[0].text;
  EXPECT_TRUE(SamePixels(program.View().Image->Picture, before));
  T().SetText("-1");
  EXPECT_FALSE(T().Marked());
  EXPECT_EQ(T().Hint(), "");
}

TEST_F(ParameterRow, AScenesParametersFillTheRowAndTheRowIsSaved) {
  const testing_support::TempFolder folder;
  std::ofstream(folder / "a.tess", std::ios::binary) << "tessaline-scene 1\nz = t*sin(s)\nt = 3\n";
  Panel().OpenScene((folder / "a.tess").string());
  EXPECT_EQ(T().Text(), "3");
  EXPECT_EQ(K().Text(), "0");
  EXPECT_EQ(Panel().EditRovZ->Hint(), "");
  EXPECT_EQ(program.View().Caption(), "a.tess \xE2\x80\x94 Tessaline");
  T().SetText("2");
  EXPECT_EQ(program.View().Caption(), "*a.tess \xE2\x80\x94 Tessaline");
  program.View().Execute("Save scene");
  EXPECT_EQ(scenefile::OpenScene((folder / "a.tess").string()).options.parameters.texts[2], "2");
  EXPECT_EQ(program.View().Caption(), "a.tess \xE2\x80\x94 Tessaline");
}

}  // namespace
