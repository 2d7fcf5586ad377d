// SPDX-License-Identifier: GPL-3.0-or-later
// A renderer keeps the formulas' values at the grid's corners and takes
// them again while the formulas, ranges and counts stay: a run after only
// the view changed must end exactly as a run on a fresh renderer, message,
// fault and where it stopped included; any other change evaluates anew.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/GridCache.h"
#include "render/Renderer.h"
#include "support/SameTextsRun.h"

namespace {

using render::TRunOutcome;
namespace field = scene::field;

struct Typed {
  field::Field field;
  const char* text;
};

scene::TPanelTexts Texts(const std::vector<Typed>& typed) {
  scene::TPanelTexts texts = scene::DefaultTexts();
  for (const Typed& t : typed) texts[t.field] = t.text;
  return texts;
}

struct Ran {
  TRunOutcome outcome;
  render::TViewState state;
  image::TBitmap picture;
};

Ran RunOn(render::TRenderer& renderer, const scene::TPanelTexts& texts, int size = 200) {
  Ran ran;
  ran.outcome = testing_support::RunTexts(renderer, texts, ran.state, {size, size, 1}, ran.picture);
  return ran;
}

void ExpectSameRun(const Ran& got, const Ran& fresh, const std::string& what) {
  const TRunOutcome &a = got.outcome, &b = fresh.outcome;
  EXPECT_EQ(a.end, b.end) << what;
  EXPECT_EQ(a.Text(), b.Text()) << what;
  EXPECT_EQ(a.stage, b.stage) << what;
  EXPECT_EQ(a.formula, b.formula) << what;
  EXPECT_EQ(a.I, b.I) << what;
  EXPECT_EQ(a.J, b.J) << what;
  EXPECT_EQ(a.N, b.N) << what;
  EXPECT_EQ(a.missingCells, b.missingCells) << what;
  EXPECT_EQ(a.behindEye, b.behindEye) << what;
  EXPECT_EQ(got.state.R, fresh.state.R) << what;
  EXPECT_EQ(got.state.S, fresh.state.S) << what;
  EXPECT_TRUE(testing_support::SamePixels(got.picture, fresh.picture)) << what;
}

// r and s from 0 to 1 in 4 segments, with z as given.
std::vector<Typed> UnitSquare(const char* z) {
  return {{field::EditRovX, "r"}, {field::EditRovY, "s"}, {field::EditRovZ, z},
          {field::EditR1, "0"},   {field::EditR2, "1"},   {field::EditSegmR, "4"},
          {field::EditS1, "0"},   {field::EditS2, "1"},   {field::EditSegmS, "4"}};
}

TEST(GridReuse, AChangedViewEndsAsAFreshRunWould) {
  const struct {
    const char* what;
    std::vector<Typed> surface;
    TRunOutcome::End end;
    std::int32_t missing;
  } surfaces[] = {
      {"plain torus", {}, TRunOutcome::End::Painted, 0},
      {"message in a painted cell",
       {{field::EditRovX, "sqrt(3-r)"}, {field::EditR2, "6"}, {field::EditSegmR, "6"}},
       TRunOutcome::End::Message, 1},
      {"fault in a painted cell", {{field::EditRovZ, "exp(r*130)"}}, TRunOutcome::End::Fault, 1},
      {"missing cells", UnitSquare("sqrt(r)"), TRunOutcome::End::Painted, 7},
  };
  // Each view alone, then all at once; the picture size last.
  const std::vector<std::vector<Typed>> views = {
      {{field::EditAlfa, "130"}},
      {{field::EditBeta, "-40"}},
      {{field::EditD, "25"}},
      {{field::EditAlfaLight, "10"}, {field::EditBetaLight, "70"}},
      {{field::EditX1, "-5"}, {field::EditY2, "9"}},
      {{field::EditAlfa, "200"}, {field::EditBeta, "60"}, {field::EditD, "12"},
       {field::EditAlfaLight, "300"}},
  };
  for (const auto& surface : surfaces) {
    render::TRenderer kept(2);
    const Ran first = RunOn(kept, Texts(surface.surface));
    EXPECT_EQ(first.outcome.end, surface.end) << surface.what;
    EXPECT_EQ(first.outcome.missingCells, surface.missing) << surface.what;
    for (std::size_t v = 0; v < views.size(); ++v) {
      std::vector<Typed> typed = surface.surface;
      typed.insert(typed.end(), views[v].begin(), views[v].end());
      const scene::TPanelTexts texts = Texts(typed);
      render::TRenderer fresh(1);
      const std::string what = std::string(surface.what) + ", view " + std::to_string(v);
      ExpectSameRun(RunOn(kept, texts), RunOn(fresh, texts), what);
      ExpectSameRun(RunOn(kept, texts, 96), RunOn(fresh, texts, 96), what + " at 96 pixels");
    }
  }
}

// Each part of what the values were evaluated for, changed alone after a
// run of the torus: the run must see the new surface, not the kept one.
TEST(GridReuse, AChangedFormulaRangeOrCountEvaluatesAnew) {
  const std::vector<Typed> changes[] = {
      {{field::EditRovX, "(6+2*cos(s))*cos(r)*1.5"}},
      {{field::EditRovY, "(6+2*cos(s))*sin(r)+1"}},
      {{field::EditRovZ, "2*sin(s)*2"}},
      {{field::EditR1, "0.5"}},
      {{field::EditR2, "5"}},
      {{field::EditS1, "3"}},
      {{field::EditS2, "6"}},
      {{field::EditSegmR, "30"}},
      {{field::EditSegmS, "14"}},
      // A failure only in the new surface, and back from one.
      {{field::EditRovX, "sqrt(3-r)"}},
  };
  for (const auto& change : changes) {
    const scene::TPanelTexts texts = Texts(change);
    const std::string what = std::string(scene::FieldName(change[0].field)) + " " + change[0].text;
    render::TRenderer kept(2);
    RunOn(kept, Texts({}));
    render::TRenderer fresh(1);
    const Ran changed = RunOn(kept, texts);
    ExpectSameRun(changed, RunOn(fresh, texts), what);
    // And back: the torus again, not the changed surface kept.
    ExpectSameRun(RunOn(kept, Texts({})), RunOn(fresh, Texts({})), what + ", back");
  }
}

// The cache itself: the same key gives the values kept, another key or an
// evaluation cut short by a stop does not.
TEST(GridReuse, TheCacheKeepsOnlyWholeValuesForTheirKey) {
  const char* const formulas[] = {"r", "s", "r*s"};
  render::TRunCodes codes;
  for (int f = 0; f < 3; ++f) formula::CompileFormula(formulas[f], codes[f]);
  render::TViewState state;
  state.R1 = state.S1 = 0;
  state.R2 = state.S2 = 1;
  state.DR = state.DS = 0.25;
  const render::TGridCheck grid = render::CheckGrid(state, 4, 4);
  ASSERT_EQ(grid.problem, render::TGridMessage::None);
  const scene::TPanelTexts texts = Texts(UnitSquare("r*s"));
  const render::TGridKey key = render::GridKey(render::FormulaTexts(texts), state, 4, 4);

  threads::TWorkers workers(2);
  render::TGridCache cache;
  const std::atomic<bool> stopped{true};
  EXPECT_EQ(cache.Values(key, codes, state, grid.corners, workers, &stopped), nullptr);
  const auto first = cache.Values(key, codes, state, grid.corners, workers);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Corners(), grid.corners);
  EXPECT_EQ(cache.Values(key, codes, state, grid.corners, workers), first);

  render::TViewState negativeZero = state;
  negativeZero.R1 = -0.0;
  const render::TGridKey others[] = {
      render::GridKey(render::FormulaTexts(Texts(UnitSquare("r*s+0"))), state, 4, 4),
      render::GridKey(render::FormulaTexts(texts), negativeZero, 4, 4),
      render::GridKey(render::FormulaTexts(texts), state, 5, 4),
      render::GridKey(render::FormulaTexts(texts), state, 4, 5),
  };
  for (const render::TGridKey& other : others)
    EXPECT_NE(cache.Values(other, codes, state, grid.corners, workers), first);

  // A cache for one run holds nothing: the run's values are its own to let go.
  render::TGridCache unkept(render::TGridCache::Keeps::Nothing);
  const auto once = unkept.Values(key, codes, state, grid.corners, workers);
  ASSERT_NE(once, nullptr);
  EXPECT_EQ(once->Corners(), grid.corners);
  EXPECT_EQ(once.use_count(), 1);
  EXPECT_NE(unkept.Values(key, codes, state, grid.corners, workers), once);
}

}  // namespace
