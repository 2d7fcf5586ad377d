// SPDX-License-Identifier: GPL-3.0-or-later
// The panel following its window's width.

#include <gtest/gtest.h>

#include "panel/PanelLayout.h"
#include "support/HeadlessProgram.h"

namespace {

using panel::ControlDesign;
using panel::kPanelDesign;

bool Same(const forms::TRect& a, const forms::TRect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

forms::TRect Designed(const ControlDesign& d) { return {d.left, d.top, d.width, d.height}; }

const ControlDesign& Design(std::string_view name) {
  for (const ControlDesign& d : kPanelDesign)
    if (d.name == name) return d;
  throw std::logic_error("no control " + std::string(name));
}

TEST(PanelLayout, AtTheDesignedWidthOrNarrowerEveryControlIsWhereDesigned) {
  for (const int extra : {0, -50})
    for (const ControlDesign& d : kPanelDesign)
      EXPECT_TRUE(Same(panel::PanelPlace(d, extra), Designed(d))) << d.name << " " << extra;
}

// Wider: the formula edits take the width, the column right of them moves
// over, the rest stays.
TEST(PanelLayout, TheFormulaEditsWidenAndTheRightColumnMovesOver) {
  const struct {
    const char* name;
    int left, width;  // with 150 pixels more
  } cases[] = {
      {"EditRovX", 59, 308},      {"EditRovZ", 59, 308},    {"StaticText4", 13, 39},
      {"Start_Button", 402, 39},  {"Exit_Button", 455, 40}, {"EditX2", 448, 40},
      {"EditSegmS", 498, 40},     {"StaticText12", 420, 74}, {"EditAlfaLight", 170, 41},
      {"EditAlfa", 124, 39},
  };
  for (const auto& c : cases) {
    const ControlDesign& d = Design(c.name);
    EXPECT_TRUE(Same(panel::PanelPlace(d, 150), {c.left, d.top, c.width, d.height})) << c.name;
  }
  // Nothing overlaps what stands beside it: the edits end where the right
  // column's labels begin, less the design's gap.
  EXPECT_LT(panel::PanelPlace(Design("EditRovY"), 150).Left + 308,
            panel::PanelPlace(Design("StaticText2"), 150).Left);
}

// The least client area holds every control shown whole.
TEST(PanelLayout, TheLeastSizeHoldsEveryControl) {
  testing_support::HeadlessProgram program;
  panel::TControl_Panel& p = program.Panel();
  EXPECT_EQ(p.MinClientWidth(), panel::kPanelClientWidth);
  EXPECT_EQ(p.MinClientHeight(), panel::kPanelClientHeight);
  EXPECT_EQ(p.ClientWidth(), panel::kPanelClientWidth);  // the design's size at first
  for (const auto& control : p.Controls()) {
    if (!control->Visible()) continue;  // the sliders' strip, until asked for
    EXPECT_LE(control->Left() + control->Width(), p.MinClientWidth()) << control->Name();
    EXPECT_LE(control->Top() + control->Height(), p.MinClientHeight()) << control->Name();
  }
  p.Resized(700, 300, 1);
  EXPECT_EQ(p.EditRovX->Width(), 158 + 302);
  EXPECT_EQ(p.Exit_Button->Left(), 305 + 302);
  p.Resized(panel::kPanelClientWidth, panel::kPanelClientHeight, 1);
  EXPECT_EQ(p.EditRovX->Width(), 158);
  EXPECT_EQ(p.Exit_Button->Left(), 305);
}

}  // namespace
