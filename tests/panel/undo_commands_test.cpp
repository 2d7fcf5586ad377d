// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo in the desktop program, on the headless presentation: what
// changed between two pictures is one step, however it changed, and undo or
// redo types a step back in and paints it.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "scene/Gallery.h"
#include "support/HeadlessProgram.h"
#include "support/SameTextsRun.h"
#include "support/TempFolder.h"

namespace {

namespace field = scene::field;
using testing_support::SamePixels;
using testing_support::SameTextsRun;

class UndoCommands : public testing::Test {
 protected:
  panel::TControl_Panel& Panel() { return program.Panel(); }
  forms::TImage& Image() { return *program.View().Image; }
  void Type(forms::TEdit* edit, const std::string& text) {
    edit->SetText(text);
    edit->Exit();
  }
  void Drag(int dx, int dy) {
    Image().Mouse(forms::TMouseAction::Down, 100, 100);
    Image().Mouse(forms::TMouseAction::Move, 100 + dx / 2, 100 + dy / 2);
    Image().Mouse(forms::TMouseAction::Move, 100 + dx, 100 + dy);
    Image().Mouse(forms::TMouseAction::Up, 100 + dx, 100 + dy);
  }
  // The texts on screen are `texts`, and so is the picture: Start was pressed.
  void ExpectShown(const scene::TPanelTexts& texts) {
    EXPECT_EQ(Panel().Texts(), texts);
    EXPECT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted) << Panel().Run.Text();
    EXPECT_TRUE(SamePixels(Image().Picture, SameTextsRun(texts).picture));
  }

  testing_support::HeadlessProgram program;
  testing_support::TempFolder folder;
};

TEST_F(UndoCommands, EachChangeIsOneStepBackAndForth) {
  const std::string scene = (folder / "a.tess").string();
  std::ofstream(scene) << "tessaline-scene 1\nbeta = 60\nz = 3*sin(s)\n";
  const struct {
    const char* name;
    std::function<void()> change;
  } steps[] = {
      {"typed edits and Start",
       [&] {
         Type(Panel().EditRovZ, "sin(s)*3");
         Panel().EditAlfa->SetText("4");
         Panel().EditAlfa->SetText("40");
         Panel().Start_Button->Click();
       }},
      {"a whole drag", [&] { Drag(30, -16); }},
      {"a run of wheel notches",
       [&] {
         for (int notch = 0; notch < 3; ++notch) Image().MouseWheel(1);
       }},
      {"a held key", [&] {
         for (int press = 0; press < 3; ++press) program.View().Execute("View Left");
       }},
      {"a gallery pick", [&] { Panel().ShowPreset(scene::Presets()[2]); }},
      {"an open", [&] { Panel().OpenScene(scene); }},
      {"reset to defaults", [&] { program.View().Execute("Reset to defaults"); }},
  };
  std::vector<scene::TPanelTexts> before;
  for (const auto& step : steps) {
    before.push_back(Panel().Texts());
    step.change();
    ASSERT_NE(Panel().Texts(), before.back()) << step.name << " changed nothing";
  }
  const scene::TPanelTexts last = Panel().Texts();
  for (std::size_t i = std::size(steps); i-- > 0;) {
    SCOPED_TRACE(std::string("undo of ") + steps[i].name);
    program.View().Execute("Undo");
    ExpectShown(before[i]);
  }
  program.View().Execute("Undo");  // at the start: nothing
  EXPECT_EQ(Panel().Texts(), before[0]);
  for (std::size_t i = 1; i < std::size(steps); ++i) {
    SCOPED_TRACE(std::string("redo of ") + steps[i - 1].name);
    Panel().Execute("Redo");  // the panel's keys, as well
    EXPECT_EQ(Panel().Texts(), before[i]);
  }
  Panel().Execute("Redo");
  ExpectShown(last);
  EXPECT_TRUE(program.presenter.boxes.empty());
}

TEST_F(UndoCommands, AnEditNotYetLeftIsUndoneWhole) {
  Panel().EditRovX->SetText("s");
  Panel().EditRovX->SetText("sin(s)");  // the caret still in it
  program.View().Execute("Undo");
  ExpectShown(scene::DefaultTexts());
  program.View().Execute("Redo");
  EXPECT_EQ(Panel().EditRovX->Text(), "sin(s)");
}

// Going back to the previous surface takes one undo, however many fields
// were typed for it, and whatever started it.
TEST_F(UndoCommands, ThePicturesBetweenStartsAreTheSteps) {
  const std::string scene = (folder / "b.tess").string();
  std::ofstream(scene) << "tessaline-scene 1\nz = r*s\n";
  const struct {
    const char* name;
    std::function<void()> start;
  } starts[] = {
      {"Start", [&] { Panel().Start_Button->Click(); }},
      {"a gallery pick", [&] { Panel().ShowPreset(scene::Presets()[4]); }},
      {"an open", [&] { Panel().OpenScene(scene); }},
      {"a drag", [&] { Drag(20, 10); }},
      {"a key", [&] { program.View().Execute("View Left"); }},
      {"a wheel notch", [&] { Image().MouseWheel(1); }},
      {"Fit", [&] { program.View().Execute("Fit"); }},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.name);
    Panel().Start_Button->Click();
    const scene::TPanelTexts picture = Panel().Texts();
    Type(Panel().EditRovX, "r*cos(s)");
    Type(Panel().EditRovY, "r*sin(s)");
    Type(Panel().EditRovZ, "s/2");
    Type(Panel().EditX1, "-6");
    start.start();
    ASSERT_NE(Panel().Texts(), picture);
    program.View().Execute("Undo");
    ExpectShown(picture);
    program.View().Execute("Redo");
    EXPECT_NE(Panel().Texts(), picture);
    program.View().Execute("Undo");
  }
}

TEST_F(UndoCommands, ANewChangeAfterUndoClearsWhatCouldBeRedone) {
  Type(Panel().EditBeta, "10");
  Panel().Start_Button->Click();
  Type(Panel().EditBeta, "20");
  Panel().Start_Button->Click();
  program.View().Execute("Undo");
  EXPECT_EQ(Panel().EditBeta->Text(), "10");
  Type(Panel().EditD, "30");
  Panel().Start_Button->Click();
  program.View().Execute("Redo");
  EXPECT_EQ(Panel().EditBeta->Text(), "10");
  EXPECT_EQ(Panel().EditD->Text(), "30");
  program.View().Execute("Undo");
  EXPECT_EQ(Panel().EditD->Text(), "15");
  EXPECT_EQ(Panel().EditBeta->Text(), "10");
}

// y to comes back as it was, the design's "7" and not a recomputed
// "7.00": the step is restored whole.
TEST_F(UndoCommands, UndoBringsYToBackWithItsEdges) {
  Type(Panel().EditX2, "10");
  EXPECT_EQ(Panel().EditY2->Text(), "10.00");
  program.View().Execute("Undo");
  EXPECT_EQ(Panel().EditX2->Text(), "7");
  EXPECT_EQ(Panel().EditY2->Text(), "7");
}

// A step from before the view window changed shape comes back with the
// y to of the window's new shape, not the old one, which would stretch the
// picture.
// Undo brings the step's window back; y to follows it for the view's shape
// now, as leaving its edges would set it.
TEST_F(UndoCommands, UndoAfterAResizeKeepsYToWithTheWindow) {
  Type(Panel().EditAlfa, "10");
  program.View().Resized(240, 160, 1);
  program.presenter.RunPosted();
  ASSERT_EQ(Panel().EditX1->Text(), "-10.5");  // widened about its centre
  program.View().Execute("Undo");
  EXPECT_EQ(Panel().EditAlfa->Text(), "85");
  EXPECT_EQ(Panel().EditX1->Text(), "-7");
  EXPECT_EQ(Panel().EditY2->Text(), "2.33");  // -7 + 160 * 14 / 240
}

// The state kept at the last exit is where the session's history begins:
// undo right after a restart leaves it on screen instead of going back to
// the built-in defaults. The draw options are not part of the history.
TEST_F(UndoCommands, TheStateASessionBeginsWithIsWhereUndoStops) {
  scene::TPanelTexts kept = scene::DefaultTexts();
  kept[field::EditRovZ] = "3*sin(s)";
  kept[field::EditBeta] = "60";
  const scene::TDrawOptions options{.holes = true};  // the same picture here
  Panel().BeginWith(kept, options);
  const scene::TPanelTexts begun = Panel().Texts();
  program.View().Execute("Undo");
  ExpectShown(begun);
  Type(Panel().EditAlfa, "10");
  program.View().Execute("Undo");
  ExpectShown(begun);
  EXPECT_EQ(Panel().DrawOptions(), options);
}

}  // namespace
