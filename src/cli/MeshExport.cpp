#include "cli/MeshExport.h"

#include <charconv>
#include <cmath>

#include "imagefile/ReplaceFile.h"
#include "mesh/MeshFormats.h"
#include "mesh/Solid.h"

namespace cli {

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
  if (stop != end || error != std::errc() || !std::isfinite(value) || value <= 0)
    return "--thickness must be a number above 0, not \"" + *thickness + "\"";
  return "";
}

std::string ExportMesh(const panel::TRenderer& renderer, const panel::TRunOutcome& run,
                       const graph3d::TViewState& state, const std::string& path,
                       double thickness) {
  mesh::TMesh surface = mesh::MeshOfGrid(renderer.Facets(), run.I, run.J, state);
  if (surface.triangles.empty()) return "cannot write " + path + ": the run painted no facet";
  if (thickness > 0) surface = mesh::Thicken(surface, thickness);
  const mesh::TEncodedMesh encoded = mesh::EncodeMesh(surface, *mesh::MeshFormatOfName(path));
  if (!encoded.error.empty()) return "cannot write " + path + ": " + encoded.error;
  return ReplaceFile(path, [&encoded](int fd) {
    return WriteAll(fd, encoded.bytes.data(), encoded.bytes.size());
  });
}

}  // namespace cli
