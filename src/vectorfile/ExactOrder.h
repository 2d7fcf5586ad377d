// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exact hiding for shapes painted one over another: an order in which
// painting them shows at every point the nearest, splitting triangles
// where no order of the whole ones can.

#include <vector>

#include "vectorfile/VectorPicture.h"

namespace vectorfile {

// A shape and the reciprocal depth of each of its corners (a line's first
// two), as the painting's depth test takes them.
struct TDepthShape {
  TShape shape;
  double nearness[3] = {0, 0, 0};
};

// The shapes, given in painting order, in an order that paints every
// point with what lies nearest there: of two shapes that overlap on a
// picture of width x height pixels, the one behind comes first, and shapes
// that overlap in a ring, each in front of the next somewhere (two
// surfaces that cross, say), are split by a BSP tree over their triangles
// into pieces that have such an order. Shapes overlapping nowhere, or
// equally near where they do, keep the painting's order. The shapes come
// back without their outlines.
std::vector<TShape> ExactOrder(const std::vector<TDepthShape>& shapes, int width, int height);

// What ExactOrder did: the shapes it was given, the shapes and pieces it
// found in rings (at every level of the tree, so some more than once), and
// the pieces it returned.
struct TExactOrderCount {
  std::size_t given = 0, inRings = 0, returned = 0;
};
std::vector<TShape> ExactOrder(const std::vector<TDepthShape>& shapes, int width, int height,
                               TExactOrderCount& count);

}  // namespace vectorfile
