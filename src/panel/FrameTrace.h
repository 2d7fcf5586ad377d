// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For measuring how often the view window shows a new picture during a drag
// or a zoom: with TESSALINE_TRACE_FRAMES set (to anything), each picture a
// quiet run shows writes "tessaline: picture shown at MS" on stderr, MS
// being the steady clock's milliseconds, the clock CLOCK_MONOTONIC gives
// other programs.

namespace panel {

void TraceShownPicture();

}  // namespace panel
