// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A point or vector of model space (right-handed, z up).

namespace geometry {

struct TPoint3D {
  double x = 0, y = 0, z = 0;
  friend bool operator==(const TPoint3D&, const TPoint3D&) = default;
};

}  // namespace geometry
