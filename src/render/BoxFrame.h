// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The surface's bounding box, or the coordinate axes, in the picture's
// own perspective, with ticks at round values and their numbers.

#include <array>
#include <cstdint>
#include <optional>

#include "geometry/View.h"
#include "render/Facets.h"
#include "render/FrameDrawing.h"

namespace render {

// The smallest box holding every finite corner of the painted cells of an
// I x J grid; none when there is none.
struct TBox {
  geometry::TPoint3D low, high;
};
std::optional<TBox> GridBox(const TFacetGrid& facets, std::int32_t I, std::int32_t J);

// The box's 12 edges: edge e runs along axis e / 4 (x, y, z), at the low
// or high side of the next axis by bit 0 of e % 4 and of the one after it
// by bit 1.
inline constexpr int kBoxEdges = 12;

// Whether each edge shows when the box is a solid seen from the eye: an
// edge shows when one of its two faces is turned toward the eye.
std::array<bool, kBoxEdges> BoxEdgesShown(const geometry::TView& view, const TBox& box);

// The box around the surface as lines for a picture of width x height:
// with `exact`, every edge, to be tested against the surface's depths;
// otherwise those BoxEdgesShown keeps. Ticks and numbers on one outline
// edge along each axis, the lowest on the picture for x and y and the
// leftmost for z, turned away from the box; the axes' names beyond them.
void AddBox(const geometry::TView& view, const TBox& box, bool exact, int width, int height,
            TFrameDrawing& drawing);

// The three coordinate axes through the origin, each across the box's
// range and 0, with ticks, numbers and its name at its positive end.
void AddAxes(const geometry::TView& view, const TBox& box, bool exact, int width, int height,
             TFrameDrawing& drawing);

}  // namespace render
