// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour bar beside a picture coloured from a map: the map from its
// lowest value at the bottom to its highest at the top, with round ticks
// and their numbers.

#include <string>

#include "scene/DrawOptions.h"
#include "render/FrameDrawing.h"

namespace render {

// The bar for values from `low` to `high` named `name`, at the right edge of
// a picture of width x height, its numbers to its right.
void AddColourBar(scene::TDrawOptions::ColourMap map, double low, double high, const std::string& name,
                  int width, int height, TFrameDrawing& drawing);

}  // namespace render
