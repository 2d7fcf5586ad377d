// SPDX-License-Identifier: GPL-3.0-or-later
// The typed range, exactly, against a plain reference on small grids: the
// painting list must hold one entry per typed segment pair, its corners at
// R1 + i * DR and S1 + j * DS (the last at the typed ends), each corner's
// intensity that of the cell starting there or, on the range's far edges,
// of the cell inside; the flat rows as the system has them. And where the
// walk of R and S paints a row or column past the range, which the formula
// may not survive, this paints exactly the range.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "support/TextRun.h"
#include "render/Renderer.h"
#include "render/SurfaceSteps.h"
#include "render/GridCache.h"
#include "render/TypedRange.h"
#include "render/ViewFit.h"

namespace {

namespace field = scene::field;
using geometry::TPoint3D;
using scene::TDrawOptions;
using scene::TPanelTexts;

// A surface whose corners the test computes itself: x = r, y = s, and a
// bumpy z, so that neighbouring cells differ in intensity.
TPanelTexts Bumps(const std::string& r1, const std::string& r2, const std::string& s1,
                  const std::string& s2, int segmR, int segmS) {
  TPanelTexts texts = scene::DefaultTexts();
  texts[field::EditRovX] = "r";
  texts[field::EditRovY] = "s";
  texts[field::EditRovZ] = "sin(3*r)*cos(2*s)";
  texts[field::EditR1] = r1;
  texts[field::EditR2] = r2;
  texts[field::EditS1] = s1;
  texts[field::EditS2] = s2;
  texts[field::EditSegmR] = std::to_string(segmR);
  texts[field::EditSegmS] = std::to_string(segmS);
  texts[field::EditX1] = texts[field::EditY1] = "-4";
  texts[field::EditX2] = texts[field::EditY2] = "4";
  return texts;
}

TPoint3D Surface(double r, double s) { return {r, s, std::sin(3 * r) * std::cos(2 * s)}; }

TEST(ExactRange, TheListHoldsExactlyTheTypedCellsWithTheirNeighboursIntensitiesInside) {
  const struct {
    const char *r1, *r2, *s1, *s2;
    int segmR, segmS;
  } grids[] = {{"0", "1", "0", "1", 3, 2},     {"-1", "1.3", "0.2", "2", 5, 4},
               {"0", "1", "0", "1", 19, 10},  {"2", "-1", "0", "1", 4, 3},
               {"0.1", "0.7", "-2", "-1", 1, 1}};
  for (const auto& g : grids) {
    SCOPED_TRACE(std::to_string(g.segmR) + " x " + std::to_string(g.segmS) + " from " + g.r1);
    render::TRenderer renderer(2);
    render::TViewState state;
    image::TBitmap picture;
    const render::TRunOutcome run =
        testing_support::RunTexts(renderer, Bumps(g.r1, g.r2, g.s1, g.s2, g.segmR, g.segmS), state, {120, 120, 1},
                     picture, TDrawOptions{.exactRange = true});
    ASSERT_EQ(run.end, render::TRunOutcome::End::Painted) << run.Text();
    ASSERT_EQ(run.N, g.segmR * g.segmS);

    // The reference: the grid's values, each cell's intensity from its own
    // corners, and each corner's from the cell that starts there, or from
    // the last one where none does inside.
    const auto value = [](double from, double to, int k, int n) {
      if (k == n) return to;
      const long double step = static_cast<double>((static_cast<long double>(to) - from) / n);
      return static_cast<double>(from + k * step);
    };
    const auto at = [&](int i, int j) {
      return Surface(value(state.R1, state.R2, i, g.segmR), value(state.S1, state.S2, j, g.segmS));
    };
    const auto cell = [&](int i, int j) {  // 0-based, clamped to the range
      i = std::min(i, g.segmR - 1);
      j = std::min(j, g.segmS - 1);
      render::TFacet f{{at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)}, 0, {}, false};
      return f;
    };
    std::map<std::tuple<double, double>, render::TFacet> expected;
    for (int i = 0; i < g.segmR; ++i)
      for (int j = 0; j < g.segmS; ++j) {
        render::TFacet e = cell(i, j);
        const auto shade = [&](int a, int b) { return render::Intensity(state, cell(a, b)); };
        e.Shade[0] = shade(i, j);
        if (i + 1 < g.segmR / 2) {
          e.Shade[1] = e.Shade[2] = e.Shade[3] = e.Shade[0];
        } else {
          e.Shade[1] = shade(i, j + 1);
          e.Shade[2] = shade(i + 1, j + 1);
          e.Shade[3] = shade(i + 1, j);
        }
        expected[{e.Corner[0].x, e.Corner[0].y}] = e;
      }
    for (int k = 0; k < run.N; ++k) {
      const render::TFacet got = renderer.ListedEntry(k);
      const auto found = expected.find({got.Corner[0].x, got.Corner[0].y});
      ASSERT_NE(found, expected.end()) << "an entry at r = " << got.Corner[0].x << ", s = "
                                       << got.Corner[0].y << " outside the typed cells";
      for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(got.Corner[c].x, found->second.Corner[c].x) << k << " corner " << c;
        EXPECT_EQ(got.Corner[c].y, found->second.Corner[c].y) << k << " corner " << c;
        EXPECT_NEAR(got.Corner[c].z, found->second.Corner[c].z, 1e-12) << k << " corner " << c;
        EXPECT_NEAR(got.Shade[c], found->second.Shade[c], 1e-5) << k << " shade " << c;
      }
      expected.erase(found);
    }
    EXPECT_TRUE(expected.empty());
  }
}

// The counts over 0 ... 1 for which the walk paints past the range (19,
// 24, 30 segments) and those for which it stops at it (20, 49).
TEST(ExactRange, PaintsTheTypedRangeWhereTheWalkGoesAStepPast) {
  for (const int segments : {19, 20, 24, 30, 49}) {
    SCOPED_TRACE(segments);
    render::TRenderer renderer(1);
    render::TViewState state;
    image::TBitmap picture;
    const TPanelTexts texts = Bumps("0", "1", "0", "1", segments, 10);
    const render::TRunOutcome walked = testing_support::RunTexts(renderer, texts, state, {100, 100, 1}, picture);
    const render::TRunOutcome exact =
        testing_support::RunTexts(renderer, texts, state, {100, 100, 1}, picture, TDrawOptions{.exactRange = true});
    EXPECT_EQ(walked.N, (walked.I - 2) * (walked.J - 2));
    EXPECT_EQ(exact.N, segments * 10);
    double highest = 0;
    for (int k = 0; k < exact.N; ++k)
      for (const TPoint3D& corner : renderer.ListedEntry(k).Corner)
        highest = std::max({highest, corner.x, corner.y});
    EXPECT_EQ(highest, 1.0);  // the typed end, exactly
  }
}

TEST(ExactRange, AFormulaUndefinedJustPastItsRangeIsPainted) {
  // Kuen's surface as gnuplot's demo gallery draws it (demo/kuen.dem,
  // v from 0.05 to pi - 0.05): ln(tan(v/2)) is undefined from v = pi on,
  // where the walk's row past the range lies for 30 segments.
  TPanelTexts kuen = scene::DefaultTexts();
  kuen[field::EditRovX] = "2*(cos(s)+s*sin(s))*sin(r)/(1+sqr(s)*sqr(sin(r)))";
  kuen[field::EditRovY] = "2*(sin(s)-s*cos(s))*sin(r)/(1+sqr(s)*sqr(sin(r)))";
  kuen[field::EditRovZ] = "ln(tan(r/2))+2*cos(r)/(1+sqr(s)*sqr(sin(r)))";
  kuen[field::EditR1] = "0.05";
  kuen[field::EditR2] = "3.0916";
  kuen[field::EditS1] = "-4.5";
  kuen[field::EditS2] = "4.5";
  kuen[field::EditSegmR] = "30";
  kuen[field::EditSegmS] = "40";
  render::TRenderer renderer(2);
  render::TViewState state;
  image::TBitmap picture;
  const render::TRunOutcome walked = testing_support::RunTexts(renderer, kuen, state, {100, 100, 1}, picture);
  EXPECT_EQ(walked.end, render::TRunOutcome::End::Message) << walked.Text();
  const render::TRunOutcome exact =
      testing_support::RunTexts(renderer, kuen, state, {100, 100, 1}, picture, TDrawOptions{.exactRange = true});
  EXPECT_EQ(exact.end, render::TRunOutcome::End::Painted) << exact.Text();
  EXPECT_EQ(exact.N, 30 * 40);
}

TEST(ExactRange, MessagesHolesAndFitWorkOnTheTypedCells) {
  // sqrt(0.5 - r) fails from r = 0.6 on: the run stops there, at the first
  // cell in the list's order that needs it; with holes those cells go.
  TPanelTexts texts = Bumps("0", "1", "0", "1", 5, 4);
  texts[field::EditRovZ] = "sqrt(0.5-r)";
  render::TRenderer renderer(2);
  render::TViewState state;
  image::TBitmap picture;
  const render::TRunOutcome stopped =
      testing_support::RunTexts(renderer, texts, state, {100, 100, 1}, picture, TDrawOptions{.exactRange = true});
  ASSERT_EQ(stopped.end, render::TRunOutcome::End::Message);
  EXPECT_EQ(stopped.formula, 2);
  EXPECT_DOUBLE_EQ(state.R, 0.6);
  const render::TRunOutcome holed = testing_support::RunTexts(renderer, 
      texts, state, {100, 100, 1}, picture, TDrawOptions{.holes = true, .exactRange = true});
  ASSERT_EQ(holed.end, render::TRunOutcome::End::Painted) << holed.Text();
  EXPECT_EQ(holed.holes, 3 * 4);  // the rows of cells reaching r = 0.6 and beyond
  EXPECT_EQ(holed.N, 2 * 4);
  ASSERT_TRUE(holed.firstHole);
  EXPECT_DOUBLE_EQ(holed.firstHole->R, 0.6);

  // Fit frames the typed cells.
  const render::TRunOutcome run = testing_support::RunTexts(renderer, Bumps("0", "3", "0", "2", 12, 8), state,
                                              {200, 200, 1}, picture,
                                              TDrawOptions{.exactRange = true});
  const auto fit = render::FitView(renderer.Facets(), run.I, run.J, run.Alfa, run.Beta,
                                  state.Dist, 200, 200);
  ASSERT_TRUE(fit);
  TPanelTexts fitted = Bumps("0", "3", "0", "2", 12, 8);
  ASSERT_TRUE(render::TypeFit(*fit, 200, 200, fitted));
  const render::TRunOutcome framed =
      testing_support::RunTexts(renderer, fitted, state, {200, 200, 1}, picture, TDrawOptions{.exactRange = true});
  EXPECT_EQ(framed.end, render::TRunOutcome::End::Painted);
  EXPECT_EQ(framed.N, 12 * 8);
  int left = 200, right = -1;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const std::uint8_t* p = picture.ScanLine(y) + 3 * x;
      if (p[0] == 230 && p[1] == 255 && p[2] == 255) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  EXPECT_GT(left, 0);
  EXPECT_LT(right, 199);
}

// Each refusal names the edit that causes it, for the panel to focus: the
// typed range's own limits, not the walked grid's.
TEST(ExactRange, CountsTheGridCannotHoldAreRefused) {
  using namespace scene::field;
  const struct {
    const char *r1, *r2;
    int segmR, segmS;
    render::TGridMessage message;
    Field concerns;
  } cases[] = {
      {"0", "1", render::kMostTypedRows + 1, 2, render::TGridMessage::TooManySegments, EditSegmR},
      {"0", "1", 2, render::kMostTypedColumns + 1, render::TGridMessage::TooManySegments,
       EditSegmS},
      // A count the typed range holds but the walked grid would not.
      {"0", "1", render::kMostTypedRows, render::kMostTypedColumns + 1,
       render::TGridMessage::TooManySegments, EditSegmS},
      {"0", "1", -3, 2, render::TGridMessage::NegativeCount, EditSegmR},
      // Falling: the walked grid would end, the typed range refuses the count.
      {"1", "0", -3, 2, render::TGridMessage::NegativeCount, EditSegmR},
      {"1", "1", 3, 2, render::TGridMessage::ZeroRange, EditR2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.segmR) + " x " + std::to_string(c.segmS));
    render::TRenderer renderer(1);
    render::TViewState state;
    image::TBitmap picture;
    const render::TRunOutcome run =
        testing_support::RunTexts(renderer, Bumps(c.r1, c.r2, "0", "1", c.segmR, c.segmS), state, {50, 50, 1}, picture,
                     TDrawOptions{.exactRange = true});
    EXPECT_EQ(run.end, render::TRunOutcome::End::Message);
    EXPECT_EQ(run.gridMessage, c.message);
    EXPECT_EQ(run.Concerns(), c.concerns);
  }
  // The largest counts paint.
  render::TRenderer renderer(2);
  render::TViewState state;
  image::TBitmap picture;
  const render::TRunOutcome run = testing_support::RunTexts(renderer, 
      Bumps("0", "1", "0", "1", render::kMostTypedRows, render::kMostTypedColumns), state,
      {50, 50, 1}, picture, TDrawOptions{.exactRange = true});
  EXPECT_EQ(run.end, render::TRunOutcome::End::Painted) << run.Text();
  EXPECT_EQ(run.N, render::kMostTypedRows * render::kMostTypedColumns);
}

}  // namespace

namespace {

// A second run of the same surface, such as Fit's, takes the points the
// first evaluated; another range evaluates its own.
TEST(ExactRange, TheTypedPointsAreKeptForTheNextRunOfTheSameSurface) {
  render::TGridCache grids;
  render::TViewState state;
  state.R1 = 0, state.R2 = 1, state.DR = 0.25, state.S1 = 0, state.S2 = 1, state.DS = 0.5;
  TPanelTexts texts = Bumps("0", "1", "0", "1", 4, 2);
  render::TRunCodes codes;
  const field::Field formulas[] = {field::EditRovX, field::EditRovY, field::EditRovZ};
  for (int f = 0; f < 3; ++f)
    ASSERT_EQ(formula::CompileFormula(texts[formulas[f]], codes[f]), formula::TMessage::None);
  const auto first = grids.TypedPoints(render::GridKey(render::FormulaTexts(texts), state, 4, 2), codes, state, 4, 2);
  const auto again = grids.TypedPoints(render::GridKey(render::FormulaTexts(texts), state, 4, 2), codes, state, 4, 2);
  EXPECT_EQ(first, again);
  state.R2 = 2;
  const auto other = grids.TypedPoints(render::GridKey(render::FormulaTexts(texts), state, 4, 2), codes, state, 4, 2);
  EXPECT_NE(other, first);
  EXPECT_EQ(other->R(4), 2);
}

}  // namespace
