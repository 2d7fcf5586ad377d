// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel following its window's width: the formula edits widen with it,
// and everything right of them moves over by as much, so that at the
// designed width the panel is exactly its design.

#include "forms/Controls.h"
#include "panel/PanelDesign.h"

namespace panel {

// The client area of the panel's design, which is also the least the
// window may be shrunk to: every control stays in sight.
inline constexpr int kPanelClientWidth = 398, kPanelClientHeight = 222;

// Where a control of the design stands in a client area `extraWidth`
// pixels wider than the design's (none when it is narrower).
forms::TRect PanelPlace(const ControlDesign& design, int extraWidth);

}  // namespace panel
