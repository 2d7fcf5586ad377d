// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --export-mesh and --thickness, checked before the run.

#include <optional>
#include <string>

namespace cli {

// What --export-mesh and --thickness ask for, or the usage problem with it;
// empty when they are fine.
std::string MeshExportProblem(const std::optional<std::string>& path,
                              const std::optional<std::string>& thickness, double& value);

}  // namespace cli
