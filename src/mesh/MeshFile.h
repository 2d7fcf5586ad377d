// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A painted run's surface written as a mesh file, through the safe writer.

#include <string>

#include "render/Facets.h"
#include "render/ViewState.h"

namespace mesh {

// Writes the mesh of the cells a run with I rows and J columns painted
// (ranges and steps in `state`) to `path`, in the format of its ending, as
// a solid `thickness` thick when that is above 0. Returns the failure text,
// empty on success; a run that painted no cell writes nothing.
std::string WriteMesh(const render::TFacetGrid& facets, std::int32_t I, std::int32_t J,
                      const render::TViewState& state, const std::string& path,
                      double thickness = 0);

}  // namespace mesh
