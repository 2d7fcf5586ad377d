// SPDX-License-Identifier: GPL-3.0-or-later
// The Start run without a window: its typed outcome says how it ended, at
// which step and in which formula, and carries the run's figures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TextRun.h"
#include "render/Renderer.h"

namespace {

using render::TRunOutcome;
using render::TRunStage;
using End = TRunOutcome::End;
namespace field = scene::field;

struct Counting : render::TRunPresentation {
  void Show() override { ++shows; }
  void Repaint(const image::TBitmap&, bool) override { ++repaints; }
  int shows = 0, repaints = 0;
};

struct Typed {
  field::Field field;
  const char* text;
};

struct OutcomeCase {
  const char* what;
  std::vector<Typed> typed;
  End end;
  std::string text;
  TRunStage stage;
  int formula;
  int shows, repaints;
};

TEST(RunOutcome, TellsHowWhereAndInWhichFormulaTheRunEnded) {
  using F = field::Field;
  const OutcomeCase cases[] = {
      {"defaults", {}, End::Painted, "", TRunStage::Done, -1, 1, 3},
      {"y does not compile", {{F::EditRovY, "1+"}}, End::Message, "Chybný výraz",
       TRunStage::Sampling, 1, 1, 0},
      {"z does not encode", {{F::EditRovZ, "2**s"}}, End::Message, "Chybny vyraz",
       TRunStage::Compiling, 2, 1, 0},
      {"x fails at a point", {{F::EditRovX, "sqrt(3-r)"}}, End::Message,
       "Záporný argument odmocniny", TRunStage::Sampling, 0, 1, 0},
      {"equal ends", {{F::EditS1, "1"}, {F::EditS2, "1"}}, End::Message,
       "Nulový rozsah parametru", TRunStage::Sizing, -1, 1, 0},
      {"no segments", {{F::EditSegmR, "0"}}, End::Fault, "Floating point division by zero.",
       TRunStage::SettingUp, -1, 1, 0},
      {"a count beyond 2^127", {{F::EditSegmS, "1e39"}}, End::Fault, "Floating point overflow.",
       TRunStage::Reading, -1, 0, 0},
      {"z overflows", {{F::EditRovZ, "fa(171)"}}, End::Fault, "Floating point overflow.",
       TRunStage::Sampling, 2, 1, 0},
  };
  for (const OutcomeCase& c : cases) {
    scene::TPanelTexts texts = scene::DefaultTexts();
    for (const Typed& t : c.typed) texts[t.field] = t.text;
    image::TBitmap picture;
    picture.SetWidth(500);
    picture.SetHeight(500);
    render::TViewState state;
    Counting counting;
    const TRunOutcome run = testing_support::RunTexts(render::TRenderer(), texts, state, picture, counting);
    EXPECT_EQ(run.end, c.end) << c.what;
    EXPECT_EQ(run.Text(), c.text) << c.what;
    EXPECT_EQ(run.stage, c.stage) << c.what;
    EXPECT_EQ(run.formula, c.formula) << c.what;
    EXPECT_EQ(counting.shows, c.shows) << c.what;
    EXPECT_EQ(counting.repaints, c.repaints) << c.what;
  }
}

// The figures of a run that stops at a point: the rows and columns reached,
// and R and S where the formula failed.
TEST(RunOutcome, AStopAtAPointKeepsWhereItStopped) {
  scene::TPanelTexts texts = scene::DefaultTexts();
  texts[field::EditRovZ] = "sqrt(3-r)";
  image::TBitmap picture;
  picture.SetWidth(500);
  picture.SetHeight(500);
  render::TViewState state;
  render::TRunPresentation none;
  const TRunOutcome run = testing_support::RunTexts(render::TRenderer(), texts, state, picture, none);
  EXPECT_EQ(run.formula, 2);
  // 3 - r is first negative at R = 3.14, corner 2 of cell (10, 0); column 0
  // is not painted, so the run stops at corner 2 of cell (10, 1).
  EXPECT_EQ(run.I, 10);
  EXPECT_EQ(run.J, 1);
  EXPECT_EQ(run.missingCells, 1);
  EXPECT_EQ(run.N, 0);
  EXPECT_GT(state.R, 3);
  EXPECT_EQ(run.SegmR, 20);
  EXPECT_EQ(run.Alfa, 85);
}

}  // namespace
