// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "render/SurfaceSteps.h"
#include "support/FarSideways.h"
#include "support/HeadlessProgram.h"

namespace {

using testing_support::HeadlessProgram;

struct Typed {
  const char* edit;
  const char* text;
};

// The cast is unchecked, so each name has to belong to an edit control. Edits not named keep their
// present text, which lets a test change one field and leave the rest at the defaults.
void Type(HeadlessProgram& program, const std::vector<Typed>& typed) {
  for (const auto& t : typed)
    static_cast<forms::TEdit*>(program.Panel().FindControl(t.edit))->SetText(t.text);
}

// One pixel off the background colour is enough to make this false.
bool Cleared(const HeadlessProgram& program) {
  return HeadlessProgram::AllPixels(program.View().Image->Picture, 255, 255, 230);
}

TEST(StartCommand, DefaultRunSamplesPaintsAndShowsTheLastRepaint) {
  HeadlessProgram program;
  program.Start();
  const render::TRunOutcome& run = program.Panel().Run;
  EXPECT_TRUE(program.presenter.boxes.empty());
  EXPECT_EQ(run.I, 23);
  EXPECT_EQ(run.J, 13);
  // 21 * 11, the 23 x 13 grid without its outer ring.
  EXPECT_EQ(run.N, 231);
  // Compared exactly, so a step that is rounded differently in its last digits fails here even
  // though it still reads as 0.314.
  EXPECT_EQ(program.Panel().ViewState().DR, 0.31399999999994177);
  EXPECT_EQ(program.Panel().ViewState().DS, 0.4040000000000873);
  // Three repaints asked for; the window shows the first and the last, and
  // the one between only when a screen frame has passed since the first.
  EXPECT_GE(program.presenter.repaints, 2);
  EXPECT_LE(program.presenter.repaints, 3);
  EXPECT_FALSE(Cleared(program));
}

TEST(StartCommand, CellCornersFollowTheSampledParameters) {
  HeadlessProgram program;
  // With x = r and y = s, a corner's coordinates are the very parameters it was sampled at.
  Type(program, {{"EditRovX", "r"}, {"EditRovY", "s"}, {"EditRovZ", "0"}});
  program.Start();
  const render::TViewState& v = program.Panel().ViewState();
  const render::TFacetGrid& Facets = program.Panel().Renderer().Facets();
  EXPECT_EQ(Facets[1][1].Corner[0], (geometry::TPoint3D{v.R1, v.S1, 0}));
  // Row 0 and column 0 lie one step before the ranges begin; cell (1, 1) is the first to start at
  // R1, S1.
  EXPECT_EQ(Facets[0][0].Corner[0], (geometry::TPoint3D{v.R1 - v.DR, v.S1 - v.DS, 0}));
  const render::TFacet& f = Facets[3][4];
  // The corners go round the cell: 0 to 1 steps along s, 1 to 2 along r, and 3 is back at the s of
  // corner 0.
  EXPECT_EQ(f.Corner[1].x, f.Corner[0].x);
  EXPECT_GT(f.Corner[1].y, f.Corner[0].y);
  EXPECT_GT(f.Corner[2].x, f.Corner[1].x);
  EXPECT_EQ(f.Corner[3].y, f.Corner[0].y);
}

TEST(StartCommand, FirstHalfOfTheRowsIsFlatAndTheRestInterpolated) {
  HeadlessProgram program;
  program.Start();
  const render::TFacetGrid& Facets = program.Panel().Renderer().Facets();
  for (int k = 0; k < 231; ++k) {
    // k counts along j first, 11 cells to a row: k = 99 gives i = 10, j = 1, the first
    // interpolated cell.
    const int i = 1 + k / 11, j = 1 + k % 11;
    const render::TFacet e = render::DrawListEntry(Facets, 23, 13, k);
    const float own = Facets[i][j].Shade[0];
    const bool flat = k < 99;
    EXPECT_EQ(e.Shade[0], own);
    // An interpolated cell borrows the first shade of its neighbours for its other corners. At i =
    // 21 that reads row 22, which is why the unpainted outer ring needs shades too.
    EXPECT_EQ(e.Shade[1], flat ? own : Facets[i][j + 1].Shade[0]) << k;
    EXPECT_EQ(e.Shade[2], flat ? own : Facets[i + 1][j + 1].Shade[0]) << k;
    EXPECT_EQ(e.Shade[3], flat ? own : Facets[i + 1][j].Shade[0]) << k;
  }
}

// The renderer keeps the painting list the run painted: every inner cell
// once, sorted by depth key.
TEST(StartCommand, TheDrawListHoldsEveryInnerCellSortedByDepth) {
  HeadlessProgram program;
  program.Start();
  const render::TRenderer& renderer = program.Panel().Renderer();
  std::vector<float> cells, listed;
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= 11; ++j) cells.push_back(renderer.Facets()[i][j].Depth);
  for (int k = 0; k < 231; ++k) listed.push_back(renderer.ListedEntry(k).Depth);
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  // With both lists in order, the comparison also catches a cell that was dropped or listed twice,
  // unless the depths happen to be equal.
  std::sort(cells.begin(), cells.end());
  EXPECT_EQ(listed, cells);
}

struct Stop {
  std::vector<Typed> typed;
  // Also decides the expected caption, "Error" or "Tessaline".
  forms::MessageBox::Kind kind;
  std::string text;
};

TEST(StartCommand, MessagesAndFaultsStopTheRunWithThePictureCleared) {
  // Two cases hold two mistakes, to fix which is met first: of two bad formulas the one for X is
  // reported, and 0 segments along r fault before the bad formula is noticed. With S1 = S2 = 3 and
  // 0 segments the step is 0 / 0, hence an invalid operation and not a division by zero.
  const Stop cases[] = {
      {{{"EditRovX", "sqrt(3-r)"}, {"EditR2", "6"}, {"EditSegmR", "6"}},
       forms::MessageBox::Kind::Error, "Záporný argument odmocniny"},
      {{{"EditRovY", "1..2"}}, forms::MessageBox::Kind::Error, "Chybne cislo"},
      {{{"EditRovX", "sin("}, {"EditRovY", "1..2"}}, forms::MessageBox::Kind::Error,
       "Chybny vyraz"},
      {{{"EditRovZ", "1/(s-s)"}}, forms::MessageBox::Kind::Error, "Dělení nulou"},
      {{{"EditSegmR", "0"}, {"EditRovX", "sin("}}, forms::MessageBox::Kind::FaultReport,
       "Floating point division by zero."},
      {{{"EditSegmS", "0"}, {"EditS1", "3"}, {"EditS2", "3"}},
       forms::MessageBox::Kind::FaultReport, "Invalid floating point operation."},
      {{{"EditAlfa", "0"}, {"EditRovY", testing_support::kFarSidewaysY}},
       forms::MessageBox::Kind::FaultReport, "Invalid floating point operation."},
      {{{"EditX2", "-7"}}, forms::MessageBox::Kind::FaultReport,
       "Floating point division by zero."},
  };
  for (const auto& c : cases) {
    HeadlessProgram program;
    Type(program, c.typed);
    std::vector<std::size_t> boxesAtRepaint;
    // Has to be set before Start to see the run's repaints; it notes how many boxes had been shown
    // at each.
    program.presenter.onRepaint = [&](forms::TImage&) {
      boxesAtRepaint.push_back(program.presenter.boxes.size());
    };
    program.Start();
    // Fatal, because boxes[0] is read next.
    ASSERT_EQ(program.presenter.boxes.size(), 1u) << c.text;
    EXPECT_EQ(program.presenter.boxes[0].kind, c.kind);
    EXPECT_EQ(program.presenter.boxes[0].caption,
              c.kind == forms::MessageBox::Kind::Error ? "Error" : "Tessaline");
    // The system's text is the box's first line; the lines under it say
    // where (see the panel's tests).
    const std::string& text = program.presenter.boxes[0].text;
    // Without a line break, find gives npos and substr keeps the whole text.
    EXPECT_EQ(text.substr(0, text.find('\n')), c.text);
    EXPECT_TRUE(Cleared(program)) << c.text;
    // Repainted once, after the box: the view shows the cleared picture,
    // not the surface before.
    EXPECT_EQ(boxesAtRepaint, std::vector<std::size_t>{1}) << c.text;
  }
}

TEST(StartCommand, FailingCornerEndsTheSamplingWhereItIsMet) {
  HeadlessProgram program;
  Type(program, {{"EditRovX", "sqrt(3-r)"}, {"EditR2", "6"}, {"EditSegmR", "6"}});
  program.Start();
  // Six segments from 0 to 6 make the step 1, so r takes whole values and 3 - r first turns
  // negative at r = 4.
  EXPECT_EQ(program.Panel().ViewState().DR, 1);
  // Corner 2 of cell (4, 1): cell (4, 0) meets r = 4 first, but column 0 is
  // not painted.
  EXPECT_EQ(program.Panel().ViewState().R, 4);
  EXPECT_EQ(program.Panel().ViewState().S, program.Panel().ViewState().S1 + program.Panel().ViewState().DS);
  EXPECT_EQ(program.Panel().Run.I, 4);
  EXPECT_EQ(program.Panel().Run.J, 1);
  EXPECT_EQ(program.Panel().Run.N, 0);
}

TEST(StartCommand, ReversedRangesPaintNothingAndSayNothing) {
  // In the third case two signs cancel: (0 - 1) / -1 is a step of +1, but the start is already
  // beyond the end.
  for (const auto& typed : {std::vector<Typed>{{"EditR1", "6.28"}, {"EditR2", "0"}},
                            std::vector<Typed>{{"EditS1", "7"}},
                            std::vector<Typed>{{"EditR1", "1"}, {"EditR2", "0"},
                                               {"EditSegmR", "-1"}}}) {
    HeadlessProgram program;
    Type(program, typed);
    program.Start();
    EXPECT_TRUE(program.presenter.boxes.empty());
    EXPECT_EQ(program.Panel().Run.N, 0);
    EXPECT_EQ(program.presenter.repaints, 0);
    EXPECT_TRUE(Cleared(program));
  }
}

struct Capacity {
  std::vector<Typed> typed;
  std::string message;  // empty when the grid is accepted
};

TEST(StartCommand, GridsBeyondTheArraysOrWithoutEndAreRefusedBeforeSampling) {
  // 498 and 98 segments make 501 x 101, the largest grid accepted. In the last case the step is
  // 2e-12 / 100000 = 2e-17, well below the spacing of doubles just above 1, about 2.2e-16.
  const Capacity cases[] = {
      {{{"EditSegmR", "498"}, {"EditSegmS", "98"}}, ""},
      {{{"EditSegmR", "499"}}, "Příliš mnoho segmentů"},
      {{{"EditSegmS", "99"}}, "Příliš mnoho segmentů"},
      {{{"EditR1", "1"}, {"EditR2", "1"}}, "Nulový rozsah parametru"},  // a step of 0
      {{{"EditS1", "6.64"}}, "Nulový rozsah parametru"},
      {{{"EditSegmS", "-5"}}, "Záporný počet segmentů"},  // stepping away from the end
      {{{"EditSegmR", "-1"}}, "Záporný počet segmentů"},
      // a step too small to move S: the walk would never end
      {{{"EditS1", "1"}, {"EditS2", "1.000000000002"}, {"EditSegmS", "100000"}},
       "Příliš mnoho segmentů"},
  };
  for (const auto& c : cases) {
    HeadlessProgram program;
    Type(program, c.typed);
    program.Start();
    if (!c.message.empty()) {
      ASSERT_EQ(program.presenter.boxes.size(), 1u);
      EXPECT_EQ(program.presenter.boxes[0].kind, forms::MessageBox::Kind::Error);
      const std::string& text = program.presenter.boxes[0].text;
      EXPECT_EQ(text.substr(0, text.find('\n')), c.message);
      EXPECT_TRUE(Cleared(program));
    } else {
      EXPECT_TRUE(program.presenter.boxes.empty());
      // Accumulated rounding may take one row or column off the full 501 x 101.
      const render::TRunOutcome& run = program.Panel().Run;
      EXPECT_GE(run.I, 500);
      EXPECT_GE(run.J, 100);
      // For the full grid, 499 * 99 = 49401.
      EXPECT_EQ(run.N, (run.I - 2) * (run.J - 2));
    }
  }
}

TEST(StartCommand, ASecondRunPaintsTheSamePicture) {
  HeadlessProgram program;
  program.Start();
  const image::TBitmap first = program.View().Image->Picture;
  // A run that stops in between, so the third has to repaint from a cleared picture and whatever
  // state the failure left.
  Type(program, {{"EditRovX", "1/0"}});
  program.Start();
  Type(program, {{"EditRovX", "sin(r)*(4+2*cos(s))"}});
  program.Start();
  for (int y = 0; y < 500; ++y)
    ASSERT_EQ(0, std::memcmp(first.ScanLine(y), program.View().Image->Picture.ScanLine(y), 1500));
}

}  // namespace
