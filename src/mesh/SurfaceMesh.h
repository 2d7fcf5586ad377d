// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The painted part of a sampled grid as a triangle mesh in the model's own
// coordinates, for other programs to read: each painted cell gives its two
// triangles, corners that lie on the same point are one vertex, and cells
// left out (holes) leave no triangle.

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/Point3D.h"
#include "raster/Colour.h"
#include "render/Facets.h"
#include "render/ViewState.h"

namespace mesh {

struct TVertex {
  geometry::TPoint3D position;
  geometry::TPoint3D normal;  // unit length
  double r = 0, s = 0;       // the surface's parameters at the vertex
  raster::TRgb colour;      // the picture's colour at that corner
};

struct TMesh {
  std::vector<TVertex> vertices;
  // Counter-clockwise seen from the side the cells' normals point to: the
  // side the picture paints in the front colour.
  std::vector<std::array<std::uint32_t, 3>> triangles;
};

// The mesh of the cells a run with I rows and J columns paints, from its
// grid and the ranges and steps in `state`.
TMesh MeshOfGrid(const render::TFacetGrid& facets, std::int32_t I, std::int32_t J,
                 const render::TViewState& state);

// The normal of triangle t, not normalised: its length is twice the area.
geometry::TPoint3D TriangleNormal(const TMesh& mesh, std::size_t t);

}  // namespace mesh
