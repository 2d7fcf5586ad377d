// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/MeshExport.h"

#include <charconv>
#include <cmath>

#include "mesh/MeshFormats.h"

namespace cli {

// Returns the first problem found, checking the file name before the thickness. `value` counts
// only when the result is empty, and 0 then means that no thickness was given.
std::string MeshExportProblem(const std::optional<std::string>& path,
                              const std::optional<std::string>& thickness, double& value) {
  value = 0;
  if (!path) return thickness ? "--thickness needs --export-mesh FILE.stl" : "";
  const std::optional<mesh::TMeshFormat> format = mesh::MeshFormatOfName(*path);
  if (!format)
    return "--export-mesh " + *path + ": the name must end in " + mesh::MeshEndings();
  if (!thickness) return "";
  if (*format != mesh::TMeshFormat::Stl) return "--thickness makes a solid for an .stl file only";
  const char* end = thickness->data() + thickness->size();
  const auto [stop, error] = std::from_chars(thickness->data(), end, value);
  // The whole text must be read: "2mm" stops at the "m" and is refused. "inf" and "nan" do parse,
  // so isfinite has to turn them away.
  if (stop != end || error != std::errc() || !std::isfinite(value) || value <= 0)
    return "--thickness must be a number above 0, not \"" + *thickness + "\"";
  return "";
}

}  // namespace cli
