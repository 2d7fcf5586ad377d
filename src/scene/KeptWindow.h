// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window of the view plane when the picture changes shape: it keeps
// its centre and shows at least all it showed, widening on the side that
// grew; and numbers written back into the panel with every digit they need.

#include <cstdint>

#include "geometry/View.h"

namespace scene {

// The window u from X1 to X2, v from Y1 upward, as a picture of
// oldWidth x oldHeight showed it (its height following from the old shape,
// as y to's rule gives it), reshaped for newWidth x newHeight: the same
// centre, the same scale on the side that keeps its share of the picture,
// wider on the other. Y2 follows from the new shape by y to's rule.
geometry::TPlaneWindow KeptWindow(double X1, double X2, double Y1, std::int32_t oldWidth,
                                 std::int32_t oldHeight, std::int32_t newWidth,
                                 std::int32_t newHeight);

}  // namespace scene
