#pragma once
// --export-mesh: the surface a run painted, written as a mesh file.

#include <optional>
#include <string>

#include "render/Renderer.h"

namespace cli {

// What --export-mesh and --thickness ask for, or the usage problem with it;
// empty when they are fine.
std::string MeshExportProblem(const std::optional<std::string>& path,
                              const std::optional<std::string>& thickness, double& value);

// Writes the mesh of the cells the renderer's last run painted (I x J
// sampled, with the ranges in `state`) to `path`, as a solid `thickness`
// thick when that is above 0. Returns the failure text, empty on success.
std::string ExportMesh(const panel::TRenderer& renderer, const panel::TRunOutcome& run,
                       const graph3d::TViewState& state, const std::string& path,
                       double thickness);

}  // namespace cli
