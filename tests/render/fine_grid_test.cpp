// SPDX-License-Identifier: GPL-3.0-or-later
// Fine grids: where the system's grid holds the counts, a fine grid paints
// the same picture byte for byte and ends with the same outcome, whatever
// else is drawn; beyond it the arrays are sized to the run's grid and let
// go for the system's grid afterwards; the counts beyond either grid keep
// their messages, the system's word for word.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "messages/RunMessage.h"
#include "render/Renderer.h"
#include "support/TextRun.h"

namespace {

namespace field = scene::field;
using render::TRunOutcome;
using scene::TDrawOptions;
using scene::TPanelTexts;

struct Surface {
  const char* what;
  const char* x;
  const char* y;
  const char* z;
  const char* r1;
  const char* r2;
  const char* s1;
  const char* s2;
};

// The panel's own torus, and Dini's surface (Wikipedia, "Dini's surface",
// a = 1, b = 0.2) over s up to 4, past pi, where ln(tan(s/2)) is undefined:
// a run without holes ends there, one with holes leaves those facets out.
const Surface kTorus{"torus", "sin(r)*(4+2*cos(s))", "cos(r)*(4+2*cos(s))", "2*sin(s)",
                     "0", "6.28", "2.6", "6.64"};
const Surface kDini{"Dini", "cos(r)*sin(s)", "sin(r)*sin(s)", "cos(s)+ln(tan(s/2))+0.2*r",
                    "0", "12.4", "0.1", "4"};

TPanelTexts Texts(const Surface& s, int segmR, int segmS) {
  TPanelTexts texts = scene::DefaultTexts();
  texts[field::EditRovX] = s.x;
  texts[field::EditRovY] = s.y;
  texts[field::EditRovZ] = s.z;
  texts[field::EditR1] = s.r1;
  texts[field::EditR2] = s.r2;
  texts[field::EditS1] = s.s1;
  texts[field::EditS2] = s.s2;
  texts[field::EditSegmR] = std::to_string(segmR);
  texts[field::EditSegmS] = std::to_string(segmS);
  return texts;
}

struct Ran {
  TRunOutcome outcome;
  std::vector<std::uint8_t> bytes;  // the picture's rows, as painted
  std::string located;              // the message with where it is
};

Ran RunOn(render::TRenderer& renderer, const TPanelTexts& texts, const TDrawOptions& options) {
  render::TViewState state;
  image::TBitmap picture;
  Ran ran{testing_support::RunTexts(renderer, texts, state, {300, 200, 1}, picture, options), {}, {}};
  const std::size_t row = std::size_t(picture.Width()) * 3;
  for (int y = 0; y < picture.Height(); ++y)
    ran.bytes.insert(ran.bytes.end(), picture.ScanLine(y), picture.ScanLine(y) + row);
  ran.located = messages::LocatedMessage(ran.outcome, state, texts);
  return ran;
}

TDrawOptions Fine(TDrawOptions options) {
  options.fineGrid = true;
  return options;
}

TEST(FineGrid, WhereTheSystemsGridHoldsTheCountsItPaintsTheSameBytes) {
  const struct {
    const char* what;
    Surface surface;
    int segmR, segmS;
    TDrawOptions options;
    TRunOutcome::End end;
  } cases[] = {
      {"system's drawing", kTorus, 400, 90, {}, TRunOutcome::End::Painted},
      {"exact hiding, grid lines, clip", kTorus, 400, 90,
       {.grid = true, .exactHiding = true, .clip = true}, TRunOutcome::End::Painted},
      {"smooth shading, colour by height", kTorus, 400, 90,
       {.colouring = TDrawOptions::Colouring::Height, .shading = TDrawOptions::Shading::Smooth},
       TRunOutcome::End::Painted},
      {"exactly the typed range", kTorus, 400, 90, {.exactRange = true},
       TRunOutcome::End::Painted},
      {"the largest", kTorus, 498, 98, {}, TRunOutcome::End::Painted},
      {"holes", kDini, 400, 90, {.holes = true}, TRunOutcome::End::Painted},
      {"a message where the formula is undefined", kDini, 400, 90, {}, TRunOutcome::End::Message},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TPanelTexts texts = Texts(c.surface, c.segmR, c.segmS);
    render::TRenderer system(2), fine(2);
    const Ran a = RunOn(system, texts, c.options);
    const Ran b = RunOn(fine, texts, Fine(c.options));
    ASSERT_EQ(a.outcome.end, c.end) << a.outcome.Text();
    EXPECT_EQ(b.outcome.end, a.outcome.end);
    EXPECT_EQ(b.outcome.message, a.outcome.message);
    EXPECT_EQ(b.outcome.gridMessage, a.outcome.gridMessage);
    EXPECT_EQ(b.located, a.located);
    EXPECT_EQ(b.outcome.I, a.outcome.I);
    EXPECT_EQ(b.outcome.J, a.outcome.J);
    EXPECT_EQ(b.outcome.N, a.outcome.N);
    EXPECT_EQ(b.outcome.holes, a.outcome.holes);
    EXPECT_TRUE(b.bytes == a.bytes) << "the pictures differ";
    // The fine grid's run states its memory; the system's has none to state.
    EXPECT_FALSE(a.outcome.gridMemory);
    ASSERT_TRUE(b.outcome.gridMemory);
    if (c.end == TRunOutcome::End::Painted) EXPECT_EQ(b.outcome.gridMemory->rows, b.outcome.I);
  }
}

TEST(FineGrid, TheArraysAreSizedToTheRunsGridAndGivenBackAfter) {
  render::TRenderer renderer(2);
  const Ran fine = RunOn(renderer, Texts(kTorus, 1200, 30), Fine({}));
  ASSERT_EQ(fine.outcome.end, TRunOutcome::End::Painted) << fine.outcome.Text();
  EXPECT_EQ(renderer.Facets().Rows(), fine.outcome.I);
  EXPECT_EQ(renderer.Facets().Columns(), fine.outcome.J);
  EXPECT_EQ(fine.outcome.N, (fine.outcome.I - 2) * (fine.outcome.J - 2));
  EXPECT_GE(fine.outcome.I - 2, 1200);
  // Every facet of the last row painted lies on the torus: 2 <= |(x, y)| <= 6.
  const render::TFacet& last = renderer.Facets()[fine.outcome.I - 2][fine.outcome.J - 2];
  const double radius = std::hypot(last.Corner[2].x, last.Corner[2].y);
  EXPECT_GE(radius, 2 - 1e-9);
  EXPECT_LE(radius, 6 + 1e-9);

  const Ran system = RunOn(renderer, Texts(kTorus, 20, 10), {});
  ASSERT_EQ(system.outcome.end, TRunOutcome::End::Painted);
  EXPECT_EQ(renderer.Facets().Rows(), render::kGridRows);
  EXPECT_EQ(renderer.Facets().Columns(), render::kGridColumns);
  render::TRenderer fresh(2);
  EXPECT_TRUE(RunOn(fresh, Texts(kTorus, 20, 10), {}).bytes == system.bytes);
}

TEST(FineGrid, CountsBeyondEitherGridKeepTheirMessage) {
  const struct {
    int segmR, segmS;
    TDrawOptions options;
    const char* located;
  } cases[] = {
      // The system's limit and message, word for word as without fine grids.
      {600, 90, {},
       "Segments in r: 600; the grid holds at most 498 \u00d7 98 segments (steps r: "
       "0.010466666666664726, s: 0.04488888888889859): P\u0159\u00edli\u0161 mnoho "
       "segment\u016f (too many segments)\n  lower Segments in r until the grid fits"},
      {20, 99, {},
       "Segments in s: 99; the grid holds at most 498 \u00d7 98 segments (steps r: "
       "0.31399999999994177, s: 0.040808080808089627): P\u0159\u00edli\u0161 mnoho "
       "segment\u016f (too many segments)\n  lower Segments in s until the grid fits"},
      {4001, 90, Fine({}),
       "Segments in r: 4001; the grid holds at most 4000 \u00d7 4000 segments (steps r: "
       "0.001569607598100184, s: 0.04488888888889859): P\u0159\u00edli\u0161 mnoho "
       "segment\u016f (too many segments)\n  lower Segments in r until the grid fits"},
  };
  for (const auto& c : cases) {
    render::TRenderer renderer(2);
    const Ran ran = RunOn(renderer, Texts(kTorus, c.segmR, c.segmS), c.options);
    EXPECT_EQ(ran.outcome.end, TRunOutcome::End::Message);
    EXPECT_EQ(ran.outcome.gridMessage, render::TGridMessage::TooManySegments);
    EXPECT_EQ(ran.located, c.located);
  }
}

}  // namespace
