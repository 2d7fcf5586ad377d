// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A surface made a closed solid for printing: the surface moved half the
// thickness along its normals to either side, the two sheets joined along
// the surface's open edges.

#include "mesh/SurfaceMesh.h"

namespace mesh {

// The solid `thickness` thick around `surface` (thickness > 0). Its
// triangles face outward where the surface's own face one way throughout;
// the sheets may cross where the surface bends more sharply than half the
// thickness.
TMesh Thicken(const TMesh& surface, double thickness);

}  // namespace mesh
