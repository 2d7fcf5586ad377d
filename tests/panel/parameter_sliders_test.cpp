// SPDX-License-Identifier: GPL-3.0-or-later
// The sliders of K, N and T: their values over a typed range, the strip
// shown and hidden, a slide painting the surface at each value it stops on
// and making one undo step, a slide faster than the runs still ending on
// its last value, and ranges that are no range.

#include <gtest/gtest.h>

#include <fstream>

#include "panel/ParameterSliders.h"
#include "panel/PanelLayout.h"
#include "scene/NumberCheck.h"
#include "support/HeadlessProgram.h"
#include "support/SameTextsRun.h"
#include "support/TempFolder.h"

namespace {

using panel::SliderPosition;
using panel::SliderValue;
using testing_support::SamePixels;

TEST(SliderValue, StepsOverTheRangeWithTheDecimalsAStepNeeds) {
  const struct {
    const char *from, *to;
    int position;
    const char* value;
  } cases[] = {
      {"0", "1", 0, "0"},       {"0", "1", 137, "0.137"},  {"0", "1", 1000, "1"},
      {"0", "1", 500, "0.5"},   {"-1", "1", 500, "0"},     {"0", "6.28", 500, "3.14"},
      {"0", "6.28", 1, "0.006"}, {"2", "1", 250, "1.75"},  {"0", "100000", 3, "300"},
      {"1e-3", "2e-3", 1, "0.001001"}, {"5", "5", 700, "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + ".." + c.to + " at " + std::to_string(c.position));
    EXPECT_EQ(SliderValue(c.from, c.to, c.position), c.value);
    // Each value reads back at its position, but for an empty range.
    if (std::string(c.from) != c.to) {
      EXPECT_EQ(SliderPosition(c.from, c.to, c.value), c.position);
    }
  }
  EXPECT_EQ(SliderValue("a", "1", 3), std::nullopt);
  EXPECT_EQ(SliderValue("0", "1e99999", 3), std::nullopt);
  EXPECT_EQ(SliderPosition("0", "1", "7"), 1000);  // beyond an end: at it
  EXPECT_EQ(SliderPosition("0", "1", "-7"), 0);
  EXPECT_EQ(SliderPosition("0", "0", "0"), std::nullopt);
  EXPECT_EQ(SliderPosition("0", "1", "x"), std::nullopt);
}

class ParameterSliders : public testing::Test {
 protected:
  explicit ParameterSliders(bool threads = false) : program(threads) {}
  testing_support::HeadlessProgram program;
  panel::TControl_Panel& Panel() { return program.Panel(); }
  panel::TParameterSliders& Sliders() { return Panel().Sliders(); }
  forms::TEdit& K() { return *Panel().ParameterEdit(0); }
  // The panel's torus with its tube radius K, from 0 to 4.
  void TypeTube() {
    Panel().EditRovX->SetText("sin(r)*(4+k*cos(s))");
    Panel().EditRovY->SetText("cos(r)*(4+k*cos(s))");
    Panel().EditRovZ->SetText("k*sin(s)");
    Sliders().ToEdit(0)->SetText("4");
  }
  // The tube with its radius written in.
  image::TBitmap WrittenIn(const std::string& k) {
    scene::TPanelTexts texts = Panel().Texts();
    texts[scene::field::EditRovX] = "sin(r)*(4+" + k + "*cos(s))";
    texts[scene::field::EditRovY] = "cos(r)*(4+" + k + "*cos(s))";
    texts[scene::field::EditRovZ] = k + "*sin(s)";
    return testing_support::SameTextsRun(texts).picture;
  }
};

TEST_F(ParameterSliders, TheStripIsHiddenUntilAskedForAndThePanelGrowsByIt) {
  EXPECT_FALSE(Sliders().Shown());
  EXPECT_FALSE(Sliders().Slider(0)->Visible());
  EXPECT_EQ(Panel().ClientHeight(), panel::kPanelClientHeight);
  program.View().Execute(panel::kParameterSliders);
  EXPECT_TRUE(Sliders().Shown());
  EXPECT_TRUE(program.View().FindCommand(panel::kParameterSliders)->Checked.value_or(false));
  EXPECT_EQ(Panel().ClientHeight(), panel::kPanelClientHeight + panel::TParameterSliders::kHeight);
  EXPECT_EQ(Panel().MinClientHeight(), Panel().ClientHeight());
  for (int p = 0; p < scene::kParameterCount; ++p) {
    EXPECT_TRUE(Sliders().Slider(p)->Visible());
    EXPECT_LE(Sliders().ToEdit(p)->Left() + Sliders().ToEdit(p)->Width(), Panel().ClientWidth());
    EXPECT_LE(Sliders().ToEdit(p)->Top() + Sliders().ToEdit(p)->Height(), Panel().ClientHeight());
  }
  // A wider panel widens the sliders; the ends stay right of them.
  Panel().SetClientWidth(panel::kPanelClientWidth + 100);
  Panel().Resized(panel::kPanelClientWidth + 100, Panel().ClientHeight(), 1);
  EXPECT_EQ(Sliders().ToEdit(0)->Left(),
            Sliders().Slider(0)->Left() + Sliders().Slider(0)->Width() + 4);
  program.View().Execute(panel::kParameterSliders);
  EXPECT_FALSE(Sliders().Slider(0)->Visible());
  EXPECT_EQ(Panel().ClientHeight(), panel::kPanelClientHeight);
}

TEST_F(ParameterSliders, ASlidePaintsEachValueAndIsOneUndoStep) {
  TypeTube();
  program.Start();
  ASSERT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted) << Panel().Run.Text();
  forms::TTrackBar& slider = *Sliders().Slider(0);
  EXPECT_EQ(slider.Position(), 0);
  for (const int at : {100, 250, 500}) {
    slider.Move(at);
    const std::string value = *SliderValue("0", "4", at);
    EXPECT_EQ(K().Text(), value);
    ASSERT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted) << Panel().Run.Text();
    EXPECT_TRUE(SamePixels(program.View().Image->Picture, WrittenIn(value))) << value;
  }
  slider.Release();
  EXPECT_EQ(K().Text(), "2");
  // Typed values move the slider, without a run.
  const int runsBefore = program.presenter.repaints;
  K().SetText("1");
  EXPECT_EQ(slider.Position(), 250);
  EXPECT_EQ(program.presenter.repaints, runsBefore);
  K().SetText("2");
  // One undo goes back over the whole slide, to K = 0 and its picture.
  Panel().Undo(nullptr);
  EXPECT_EQ(K().Text(), "0");
  EXPECT_EQ(slider.Position(), 0);
  ASSERT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted) << Panel().Run.Text();
  EXPECT_TRUE(SamePixels(program.View().Image->Picture, WrittenIn("0")));
  Panel().Redo(nullptr);
  EXPECT_EQ(K().Text(), "2");
  EXPECT_TRUE(SamePixels(program.View().Image->Picture, WrittenIn("2")));
}

TEST_F(ParameterSliders, ARangeThatIsNoRangeDisablesItsSliderAndIsMarked) {
  forms::TTrackBar& slider = *Sliders().Slider(2);
  EXPECT_TRUE(slider.Enabled());
  const struct {
    const char *from, *to;
    bool enabled;
  } cases[] = {{"x", "1", false}, {"0", "", false}, {"3", "3", false}, {"3", "-3", true},
               {"0", "1e99999", false}, {"0", "1", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + ".." + c.to);
    Sliders().FromEdit(2)->SetText(c.from);
    Sliders().ToEdit(2)->SetText(c.to);
    EXPECT_EQ(slider.Enabled(), c.enabled);
    EXPECT_EQ(Sliders().FromEdit(2)->Marked(), !scene::IsNumber(c.from));
    EXPECT_EQ(Panel().DrawOptions().parameters.from[2], c.from);
    EXPECT_EQ(Panel().DrawOptions().parameters.to[2], c.to);
  }
}

class ParameterSlidersOnThreads : public ParameterSliders {
 protected:
  ParameterSlidersOnThreads() : ParameterSliders(true) {}
};

// A slide of many steps handed over faster than the runs end, the window
// taking its turn now and then: the picture it ends on is its last value's.
TEST_F(ParameterSlidersOnThreads, AFastSlideEndsOnItsLastValue) {
  TypeTube();
  Panel().EditSegmR->SetText("200");
  Panel().EditSegmS->SetText("60");
  program.Start();
  ASSERT_TRUE(program.WaitForRuns());
  forms::TTrackBar& slider = *Sliders().Slider(0);
  for (int at = 1; at <= 400; ++at) {
    slider.Move(at);
    if (at % 40 == 0) program.presenter.RunPosted();  // the window's turn, now and then
  }
  slider.Release();
  ASSERT_TRUE(program.WaitForRuns());
  EXPECT_EQ(K().Text(), "1.6");
  ASSERT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted) << Panel().Run.Text();
  EXPECT_TRUE(SamePixels(program.View().Image->Picture, WrittenIn("1.6")));
}

}  // namespace

namespace {

// Dini's surface in common notation with its constants declared, a = 1 and
// b = 0.2 (Wikipedia, "Dini's surface"), paints as the formulas with the
// numbers written in; names that cannot be read are marked with why, and
// the formulas then read the names as unknown.
TEST(DeclaredNames, PaintAsTheirValuesAndAreMarkedWhenRefused) {
  testing_support::HeadlessProgram program;
  panel::TControl_Panel& panel = program.Panel();
  program.View().Execute("Formulas in common notation");
  program.View().Execute(panel::kParameterSliders);
  forms::TEdit& names = *panel.Sliders().NamesEdit();
  EXPECT_TRUE(names.Visible());
  panel.EditRovX->SetText("a cos(u) sin(v)");
  panel.EditRovY->SetText("a sin(u) sin(v)");
  panel.EditRovZ->SetText("a (cos v + ln(tan(v/2))) + b u");
  panel.EditR2->SetText("12.4");
  panel.EditS1->SetText("0.1");
  panel.EditS2->SetText("2");
  EXPECT_TRUE(panel.EditRovZ->Marked());  // a and b are unknown names yet
  names.SetText("a = 1 in 0..2; b = 0.2 in 0..1");
  EXPECT_FALSE(names.Marked());
  EXPECT_FALSE(panel.EditRovZ->Marked()) << panel.EditRovZ->Hint();
  program.Start();
  ASSERT_EQ(panel.Run.end, render::TRunOutcome::End::Painted) << panel.Run.Text();
  scene::TPanelTexts written = panel.Texts();
  written[scene::field::EditRovX] = "cos(r)*sin(s)";
  written[scene::field::EditRovY] = "sin(r)*sin(s)";
  written[scene::field::EditRovZ] = "cos(s)+ln(tan(s/2))+0.2*r";
  EXPECT_TRUE(SamePixels(program.View().Image->Picture,
                         testing_support::SameTextsRun(written).picture));
  EXPECT_EQ(panel.DrawOptions().parameters.names, "a = 1 in 0..2; b = 0.2 in 0..1");
  names.SetText("a = 1 in 0..2; pi = 3 in 0..4");
  EXPECT_TRUE(names.Marked());
  EXPECT_EQ(names.Hint(),
            "at character 16: \"pi\" is a constant; a parameter needs a name of its own");
  EXPECT_TRUE(panel.EditRovZ->Marked());
  // A scene's names fill the edit, marked too when they cannot be read.
  const testing_support::TempFolder folder;
  std::ofstream(folder / "a.tess", std::ios::binary)
      << "tessaline-scene 1\nnotation = common\nnames = b = 7 in 0..1\n";
  panel.OpenScene((folder / "a.tess").string());
  EXPECT_EQ(names.Text(), "b = 7 in 0..1");
  EXPECT_TRUE(names.Marked());
  EXPECT_EQ(names.Hint(), "at character 1: b = 7 lies outside its range 0\xE2\x80\xA6" "1");
}

}  // namespace
