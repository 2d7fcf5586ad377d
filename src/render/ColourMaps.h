// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colour maps as published: a value from 0 to 1 to a colour, the tables
// interpolated linearly between their entries.

#include <span>

#include "scene/DrawOptions.h"

namespace render {

struct TMapColour {
  double red, green, blue;  // 0 to 1
};

// The map's table, its first entry at 0 and its last at 1.
std::span<const TMapColour> MapTable(scene::TDrawOptions::ColourMap map);

// The map's colour at `t`, taken as 0 below 0 and as 1 above 1.
TMapColour MapColour(scene::TDrawOptions::ColourMap map, double t);

}  // namespace render
