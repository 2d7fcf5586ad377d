// SPDX-License-Identifier: GPL-3.0-or-later
#include "mesh/MeshFile.h"

#include "imagefile/ReplaceFile.h"
#include "mesh/MeshFormats.h"
#include "mesh/Solid.h"

namespace mesh {

// The name, the painted cells and the encoding are all checked before ReplaceFile is called, so
// none of these failures touches the file at `path`.
std::string WriteMesh(const render::TFacetGrid& facets, std::int32_t I, std::int32_t J,
                      const render::TViewState& state, const std::string& path,
                      double thickness) {
  const std::optional<TMeshFormat> format = MeshFormatOfName(path);
  if (!format) return "cannot write " + path + ": the name must end in " + MeshEndings();
  TMesh surface = MeshOfGrid(facets, I, J, state);
  if (surface.triangles.empty()) return "cannot write " + path + ": the run painted no facet";
  // A thickness of 0 or below leaves the surface open, as MeshOfGrid made it.
  if (thickness > 0) surface = Thicken(surface, thickness);
  // The whole file is built in memory first, so the callback below has only bytes to write.
  const TEncodedMesh encoded = EncodeMesh(surface, *format);
  if (!encoded.error.empty()) return "cannot write " + path + ": " + encoded.error;
  return imagefile::ReplaceFile(path, [&encoded](int fd) {
    return imagefile::WriteAll(fd, encoded.bytes.data(), encoded.bytes.size());
  });
}

}  // namespace mesh
