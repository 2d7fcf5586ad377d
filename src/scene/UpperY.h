// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's upper y limit, which follows from x from, x to and y from so
// that the window keeps the picture's aspect ratio; the panel recomputes it
// when the user leaves one of those edits, the command line when they are
// given.

#include <cstdint>
#include <string>

#include "geometry/View.h"

namespace scene {

// Reads the three edges, as typed and without narrowing, into the window and
// sets its Y2 for a picture of width x height. A fault leaves Y2 alone; an
// edge that is not a number leaves the window alone and returns false.
bool ComputeY2(geometry::TPlaneWindow& window, const std::string& x1, const std::string& x2,
               const std::string& y1, std::int32_t width, std::int32_t height);

// Y2 as the edit shows it: fixed point, two decimals rounded half away from
// zero, at least four characters wide.
std::string FormatY2(double value);

}  // namespace scene
