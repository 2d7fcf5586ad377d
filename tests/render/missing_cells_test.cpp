// SPDX-License-Identifier: GPL-3.0-or-later
// Cells that are not painted (row 0 and column 0, a step before the ranges,
// and the last row and column, which only lend their intensities) may fail
// to be computed without ending the run: they are missing, and a painted
// entry takes its own intensity where a missing neighbour would lend one. A
// failure in a painted cell ends the run where sampling corner by corner
// meets it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "render/SurfaceSteps.h"
#include "support/HeadlessProgram.h"
#include "support/SameTextsRun.h"
#include "support/TypedRun.h"

namespace {

using testing_support::Ran;
using testing_support::Started;
using testing_support::Typed;
using testing_support::UnitSquare;

using render::TRunOutcome;
using End = TRunOutcome::End;
namespace field = scene::field;

struct Case {
  const char* what;
  std::vector<Typed> typed;
  End end;
  std::string text;
  std::int32_t I, J, N, missing;
  double R = 0, S = 0;  // where a message stopped the run
};

TEST(MissingCells, OnlyAFailureInAPaintedCellEndsTheRun) {
  const double kS1PlusDS = 2.599999999998545 + 0.4040000000000873;  // the defaults' second s
  const Case cases[] = {
      {"row 0", UnitSquare("sqrt(r)"), End::Painted, "", 7, 7, 25, 7},
      {"column 0", UnitSquare("sqrt(s)"), End::Painted, "", 7, 7, 25, 7},
      {"last row", UnitSquare("sqrt(1.25-r)"), End::Painted, "", 7, 7, 25, 7},
      {"last column", UnitSquare("sqrt(1.25-s)"), End::Painted, "", 7, 7, 25, 7},
      {"row 0 by a fault", UnitSquare("exp(-r*12000)"), End::Painted, "", 7, 7, 25, 7},
      // 5e19 squared is beyond the Single range.
      {"row 0 by its depth key", UnitSquare("(abs(r)-r)*100000000000000000000"), End::Painted,
       "", 7, 7, 25, 7},
      // r from 0 to 1 in 20 segments: rounding leaves 22 rows.
      {"sqrt(r) from r = 0",
       {{field::EditRovX, "r"}, {field::EditRovY, "s"}, {field::EditRovZ, "sqrt(r)"},
        {field::EditR1, "0"}, {field::EditR2, "1"}},
       End::Painted, "", 22, 13, 220, 13},
      // (0, 0) is a corner of cells (0, 0), (0, 1) and (1, 0), which go
      // missing, and corner 0 of the first painted cell, (1, 1).
      {"a point shared with a painted cell", UnitSquare("1/(r*r+s*s)"), End::Message,
       "Dělení nulou", 1, 1, 0, 3, 0, 0},
      // 3 - r is first negative at corner 2 of cell (4, 0); of the painted
      // cells, (4, 1) meets it first, at its corner 2, a step past s from.
      {"painted cell",
       {{field::EditRovX, "sqrt(3-r)"}, {field::EditR2, "6"}, {field::EditSegmR, "6"}},
       End::Message, "Záporný argument odmocniny", 4, 1, 0, 1, 4, kS1PlusDS},
      // A reversed range fills fewer than three rows: nothing is painted.
      {"nothing painted",
       {{field::EditRovZ, "ln(r-r)"}, {field::EditR1, "1"}, {field::EditR2, "0"}},
       End::Painted, "", 1, 13, 0, 13},
  };
  for (const Case& c : cases) {
    const Ran one = Started(c.typed, 1);
    const TRunOutcome& run = one.outcome;
    EXPECT_EQ(run.end, c.end) << c.what;
    EXPECT_EQ(run.Text(), c.text) << c.what;
    EXPECT_EQ(run.I, c.I) << c.what;
    EXPECT_EQ(run.J, c.J) << c.what;
    EXPECT_EQ(run.N, c.N) << c.what;
    EXPECT_EQ(run.missingCells, c.missing) << c.what;
    if (c.end == End::Message) {
      EXPECT_EQ(one.state.R, c.R) << c.what;
      EXPECT_EQ(one.state.S, c.S) << c.what;
    }
    const bool cleared =
        testing_support::HeadlessProgram::AllPixels(one.picture, 255, 255, 230);
    EXPECT_EQ(cleared, c.N == 0) << c.what;
    // The same on several threads.
    const Ran three = Started(c.typed, 3);
    EXPECT_EQ(three.outcome.end, run.end) << c.what;
    EXPECT_EQ(three.outcome.missingCells, run.missingCells) << c.what;
    EXPECT_EQ(three.state.R, one.state.R) << c.what;
    EXPECT_EQ(three.state.S, one.state.S) << c.what;
    EXPECT_TRUE(testing_support::SamePixels(three.picture, one.picture)) << c.what;
  }
}

// A 5 x 5 grid: cells 1 to 3 painted, every row interpolated. Each cell's
// intensity is 10 i + j; cells (4, 2), (2, 4) and (4, 4) are missing.
TEST(MissingCells, AMissingNeighbourLendsTheEntryItsOwnIntensity) {
  static render::TFacetGrid facets;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      facets[i][j].Shade[0] = static_cast<float>(10 * i + j);
      facets[i][j].Missing = false;
    }
  facets[4][2].Missing = facets[2][4].Missing = facets[4][4].Missing = true;
  const struct {
    int i, j;
    float shade[4];
  } entries[] = {
      {2, 2, {22, 23, 33, 32}},  // no missing neighbour
      {3, 1, {31, 32, 31, 41}},  // corner 2 at (4, 2)
      {3, 2, {32, 33, 43, 32}},  // corner 3 at (4, 2)
      {1, 3, {13, 14, 13, 23}},  // corner 2 at (2, 4)
      {2, 3, {23, 23, 34, 33}},  // corner 1 at (2, 4)
      {3, 3, {33, 34, 33, 43}},  // corner 2 at (4, 4)
  };
  for (const auto& e : entries) {
    const render::TFacet entry = render::DrawListEntry(facets, 5, 5, (e.i - 1) * 3 + (e.j - 1));
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(entry.Shade[k], e.shade[k]) << "cell (" << e.i << ", " << e.j << ") corner " << k;
  }
}

// The last row and column missing in a real run: the entries beside them
// take their own intensity at the corners those cells start at.
TEST(MissingCells, EntriesBesideTheMissingLastRowAndColumnUseTheirOwnIntensity) {
  const Ran ran = Started(UnitSquare("sqrt(1.25-r)+sqrt(1.25-s)"), 2);
  ASSERT_EQ(ran.outcome.end, End::Painted);
  ASSERT_EQ(ran.outcome.missingCells, 13);  // row 6 and column 6
  const render::TFacetGrid& facets = ran.renderer->Facets();
  for (int k = 0; k < 25; ++k) {
    const int i = 1 + k / 5, j = 1 + k % 5;
    const render::TFacet e = render::DrawListEntry(facets, 7, 7, k);
    const float own = facets[i][j].Shade[0];
    if (i < 2) continue;  // flat: rows 1 to (7 - 2) / 2 - 1
    EXPECT_EQ(e.Shade[1], j == 5 ? own : facets[i][j + 1].Shade[0]) << k;
    EXPECT_EQ(e.Shade[2], i == 5 || j == 5 ? own : facets[i + 1][j + 1].Shade[0]) << k;
    EXPECT_EQ(e.Shade[3], i == 5 ? own : facets[i + 1][j].Shade[0]) << k;
  }
}

}  // namespace
