// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mesh files Tessaline writes (their rows in imagefile/OutputFormats.h)
// and their bytes.

#include <optional>
#include <string>
#include <string_view>

#include "mesh/SurfaceMesh.h"

namespace mesh {

enum class TMeshFormat { Obj, Ply, Stl, Glb };

// The format a file name asks for by its ending, in any case; none for
// another ending or a name that is only an ending.
std::optional<TMeshFormat> MeshFormatOfName(std::string_view path);

// The endings for a message: ".obj, .ply, .stl or .glb".
std::string MeshEndings();

struct TEncodedMesh {
  std::string bytes;
  std::string error;  // why it could not be encoded; empty when it was
};

// OBJ: positions, the parameters r, s as texture coordinates and normals,
// as text that reads back to the same doubles. PLY (binary): double
// positions, normals and the picture's colours. STL (binary): single
// precision triangles with their normals. GLB (glTF 2.0, binary): single
// precision positions, normals, r and s as texture coordinates and the
// colours, one double-sided mesh.
TEncodedMesh EncodeMesh(const TMesh& mesh, TMeshFormat format);

}  // namespace mesh
