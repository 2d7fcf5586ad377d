// SPDX-License-Identifier: GPL-3.0-or-later
// With holes, a painted cell that cannot be computed is left out instead of
// ending the run: every facet that needs the failing corner goes, its
// neighbours take their own intensity where it would have lent one, and
// the outcome counts the facets left out and tells the first. With every
// painted cell missing the run ends as it does without holes.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "messages/RunMessage.h"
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

// The upper half of the sphere of radius 3 over the square -3 to 3, in
// steps of 0.5: undefined outside the disc.
const std::vector<Typed> kHemisphere = {
    {field::EditRovX, "r"},  {field::EditRovY, "s"},  {field::EditRovZ, "sqrt(9-sqr(r)-sqr(s))"},
    {field::EditR1, "-3"},   {field::EditR2, "3"},    {field::EditSegmR, "12"},
    {field::EditS1, "-3"},   {field::EditS2, "3"},    {field::EditSegmS, "12"}};

bool Cleared(const image::TBitmap& picture) {
  return testing_support::HeadlessProgram::AllPixels(picture, 255, 255, 230);
}

// The painted cells (rows and columns 1 to I - 2, J - 2) the run marked
// missing.
std::set<std::pair<int, int>> MissingPainted(const Ran& ran) {
  std::set<std::pair<int, int>> missing;
  for (int i = 1; i <= ran.outcome.I - 2; ++i)
    for (int j = 1; j <= ran.outcome.J - 2; ++j)
      if (ran.renderer->Facets()[i][j].Missing) missing.insert({i, j});
  return missing;
}

// The cells whose entries the painting list holds, found by their corner 0.
std::set<std::pair<int, int>> Listed(const Ran& ran) {
  std::set<std::pair<int, int>> listed;
  const render::TFacetGrid& facets = ran.renderer->Facets();
  for (int k = 0; k < ran.outcome.N; ++k)
    for (int i = 1; i <= ran.outcome.I - 2; ++i)
      for (int j = 1; j <= ran.outcome.J - 2; ++j)
        if (const render::TFacet e = ran.renderer->ListedEntry(k);
            std::memcmp(&e.Corner[0], &facets[i][j].Corner[0], sizeof(geometry::TPoint3D)) == 0)
          listed.insert({i, j});
  return listed;
}

struct HoleCase {
  const char* what;
  std::vector<Typed> typed;
  std::string stopped;  // the run's text without holes
  std::set<std::pair<int, int>> missing;  // empty: not listed here
  std::int32_t holes;
  std::string firstHole;
};

TEST(Holes, AFailingPaintedCellIsLeftOutAndTheRunGoesOn) {
  const HoleCase cases[] = {
      // (0.5, 0.5) is corner 2 of (2, 2), 3 of (2, 3), 1 of (3, 2) and 0 of
      // (3, 3); the walk meets it first at (2, 2).
      {"a message at one inner point", UnitSquare("1/(sqr(r-0.5)+sqr(s-0.5))"), "Dělení nulou",
       {{2, 2}, {2, 3}, {3, 2}, {3, 3}}, 4, "z(r,s) at r = 0.5, s = 0.5: Dělení nulou (division by a number below 1e-15 in size)"},
      // exp overflows only at r = 1.25: corners 2 and 3 of the last painted row.
      {"a fault in the last painted row", UnitSquare("exp(4000*(r-1))"),
       "Floating point overflow.", {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}}, 5,
       "z(r,s) at r = 1.25, s = 0.25: Floating point overflow."},
      // Outside the disc; the first painted cell starts at (-3, -3).
      {"the hemisphere", kHemisphere, "Záporný argument odmocniny", {}, 81,
       "z(r,s) at r = -3, s = -3: Záporný argument odmocniny (square root of a negative number)"},
  };
  for (const HoleCase& c : cases) {
    const Ran stopped = Started(c.typed, 1, {.holes = false});
    EXPECT_NE(stopped.outcome.end, End::Painted) << c.what;
    EXPECT_EQ(stopped.outcome.Text(), c.stopped) << c.what;
    EXPECT_TRUE(Cleared(stopped.picture)) << c.what;

    const Ran one = Started(c.typed, 1, {.holes = true});
    const TRunOutcome& run = one.outcome;
    ASSERT_EQ(run.end, End::Painted) << c.what;
    EXPECT_EQ(run.holes, c.holes) << c.what;
    EXPECT_EQ(messages::FirstHoleText(run), c.firstHole) << c.what;
    const std::set<std::pair<int, int>> missing = MissingPainted(one);
    EXPECT_EQ(static_cast<std::int32_t>(missing.size()), run.holes) << c.what;
    if (!c.missing.empty()) {
      EXPECT_EQ(missing, c.missing) << c.what;
    }
    // The painting list holds every painted cell but the missing ones.
    EXPECT_EQ(run.N, (run.I - 2) * (run.J - 2) - run.holes) << c.what;
    std::set<std::pair<int, int>> expected;
    for (int i = 1; i <= run.I - 2; ++i)
      for (int j = 1; j <= run.J - 2; ++j)
        if (!missing.count({i, j})) expected.insert({i, j});
    EXPECT_EQ(Listed(one), expected) << c.what;
    EXPECT_FALSE(Cleared(one.picture)) << c.what;

    // The same on several threads.
    const Ran three = Started(c.typed, 3, {.holes = true});
    EXPECT_EQ(three.outcome.end, run.end) << c.what;
    EXPECT_EQ(three.outcome.holes, run.holes) << c.what;
    EXPECT_EQ(three.outcome.missingCells, run.missingCells) << c.what;
    EXPECT_EQ(messages::FirstHoleText(three.outcome), c.firstHole) << c.what;
    EXPECT_TRUE(testing_support::SamePixels(three.picture, one.picture)) << c.what;
  }
}

TEST(Holes, TheHemisphereLeavesOutExactlyTheCellsWithACornerOutsideTheDisc) {
  const Ran ran = Started(kHemisphere, 2, {.holes = true});
  ASSERT_EQ(ran.outcome.end, End::Painted);
  // Cell (i, j) spans r from -3.5 + 0.5 i to -3 + 0.5 i, and s alike.
  const auto outside = [](double r, double s) { return 9 - r * r - s * s < 0; };
  for (int i = 1; i <= ran.outcome.I - 2; ++i)
    for (int j = 1; j <= ran.outcome.J - 2; ++j) {
      const double r0 = -3.5 + 0.5 * i, s0 = -3.5 + 0.5 * j;
      const bool needsOutside = outside(r0, s0) || outside(r0 + 0.5, s0) ||
                                outside(r0, s0 + 0.5) || outside(r0 + 0.5, s0 + 0.5);
      EXPECT_EQ(ran.renderer->Facets()[i][j].Missing, needsOutside) << i << ", " << j;
    }
}

// The painting list's entry of cell (i, j).
render::TFacet EntryOf(const Ran& ran, int i, int j) {
  const render::TFacet& cell = ran.renderer->Facets()[i][j];
  for (int k = 0; k < ran.outcome.N; ++k)
    if (const render::TFacet e = ran.renderer->ListedEntry(k);
        std::memcmp(&e.Corner, &cell.Corner, sizeof cell.Corner) == 0)
      return e;
  ADD_FAILURE() << "no entry for cell (" << i << ", " << j << ")";
  return cell;
}

TEST(Holes, EntriesBesideAHoleTakeTheirOwnIntensityWhereItWouldLendOne) {
  const Ran ran = Started(UnitSquare("1/(sqr(r-0.5)+sqr(s-0.5))"), 1, {.holes = true});
  ASSERT_EQ(ran.outcome.end, End::Painted);
  const render::TFacetGrid& facets = ran.renderer->Facets();
  const auto own = [&](int i, int j) { return facets[i][j].Shade[0]; };
  // Rows 2 to 5 are interpolated; (2, 2), (2, 3), (3, 2) and (3, 3) are missing.
  const struct {
    int i, j;
    float shade[4];
  } entries[] = {
      {2, 1, {own(2, 1), own(2, 1), own(2, 1), own(3, 1)}},  // corners 1 and 2 beside the hole
      {3, 1, {own(3, 1), own(3, 1), own(4, 2), own(4, 1)}},  // corner 1 at (3, 2)
      {2, 4, {own(2, 4), own(2, 5), own(3, 5), own(3, 4)}},  // no missing neighbour
      {4, 4, {own(4, 4), own(4, 5), own(5, 5), own(5, 4)}},
  };
  for (const auto& e : entries) {
    const render::TFacet entry = EntryOf(ran, e.i, e.j);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(entry.Shade[k], e.shade[k]) << "cell (" << e.i << ", " << e.j << ") corner " << k;
  }
}

TEST(Holes, WithEveryPaintedCellMissingTheRunEndsAsWithoutHoles) {
  for (const std::vector<Typed>& typed : {UnitSquare("sqrt(-1-r*r)"), UnitSquare("exp(4000+r)")}) {
    for (int threads : {1, 3}) {
      const Ran without = Started(typed, threads, {.holes = false});
      const Ran with = Started(typed, threads, {.holes = true});
      const std::string what = typed[2].text + std::string(" on ") + std::to_string(threads);
      EXPECT_NE(with.outcome.end, End::Painted) << what;
      EXPECT_EQ(with.outcome.end, without.outcome.end) << what;
      EXPECT_EQ(with.outcome.Text(), without.outcome.Text()) << what;
      EXPECT_EQ(with.outcome.formula, without.outcome.formula) << what;
      EXPECT_EQ(with.outcome.I, without.outcome.I) << what;
      EXPECT_EQ(with.outcome.J, without.outcome.J) << what;
      EXPECT_EQ(with.outcome.missingCells, without.outcome.missingCells) << what;
      EXPECT_EQ(with.outcome.holes, 0) << what;
      EXPECT_FALSE(with.outcome.firstHole) << what;
      EXPECT_EQ(with.state.R, without.state.R) << what;
      EXPECT_EQ(with.state.S, without.state.S) << what;
      EXPECT_TRUE(Cleared(with.picture)) << what;
    }
  }
}

TEST(Holes, ASurfaceWithoutFailuresPaintsAsWithoutHoles) {
  const Ran without = Started({}, 2, {.holes = false});
  const Ran with = Started({}, 2, {.holes = true});
  ASSERT_EQ(with.outcome.end, End::Painted);
  EXPECT_EQ(with.outcome.holes, 0);
  EXPECT_FALSE(with.outcome.firstHole);
  EXPECT_EQ(with.outcome.N, without.outcome.N);
  EXPECT_TRUE(testing_support::SamePixels(with.picture, without.picture));
}

}  // namespace
