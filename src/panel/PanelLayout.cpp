// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/PanelLayout.h"

#include <algorithm>

#include "panel/ControlPanel.h"

namespace panel {

namespace {
// The formula edits' right edge in the design; what stands right of it is
// the column of Start, Exit, the window, the ranges and the segments.
constexpr int kFormulaRight = 217;

bool IsFormula(const ControlDesign& design) {
  return design.name == "EditRovX" || design.name == "EditRovY" || design.name == "EditRovZ";
}
}  // namespace

forms::TRect PanelPlace(const ControlDesign& design, int extraWidth) {
  const int extra = std::max(extraWidth, 0);
  forms::TRect place{design.left, design.top, design.width, design.height};
  if (IsFormula(design)) place.Width += extra;
  if (design.left >= kFormulaRight) place.Left += extra;
  return place;
}

void TControl_Panel::PlaceControls() {
  const int extra = ClientWidth() - kPanelClientWidth;
  // The design's controls come first; the row of parameters after them
  // stays where it is, left of the formulas' right edge.
  for (std::size_t c = 0; c < std::size(kPanelDesign); ++c) {
    const forms::TRect place = PanelPlace(kPanelDesign[c], extra);
    Controls()[c]->SetBounds(place.Left, place.Top, place.Width, place.Height);
  }
  sliders_.Place(std::max(extra, 0));
}

}  // namespace panel
