// SPDX-License-Identifier: GPL-3.0-or-later
#include "mesh/MeshFormats.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "imagefile/FileEndings.h"
#include "imagefile/OutputFormats.h"

namespace mesh {

// Declared by hand, so its parameters must be kept in step with the definition; a mismatch shows
// up only when linking.
TEncodedMesh EncodeGlb(const TMesh& mesh);  // GltfEncoding.cpp

namespace {

// Appends the shortest text that reads back to `value`.
void Number(std::string& out, double value) {
  // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308, so
  // 32 are enough. to_chars ignores the locale: the decimal sign is a point everywhere.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  out.append(text, end);
}

// The type of `value` alone sets how many bytes are written, so callers cast to the exact type the
// format asks for.
template <typename T>
void Put(std::string& out, T value) {  // little endian, as x86-64 stores it
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

std::string EncodeObj(const TMesh& mesh) {
  std::string out = "# Tessaline surface: " + std::to_string(mesh.vertices.size()) +
                    " vertices, " + std::to_string(mesh.triangles.size()) + " triangles\n";
  const auto line = [&out](const char* kind, std::initializer_list<double> values) {
    out += kind;
    for (const double v : values) {
      out += ' ';
      Number(out, v);
    }
    out += '\n';
  };
  for (const TVertex& v : mesh.vertices) line("v", {v.position.x, v.position.y, v.position.z});
  for (const TVertex& v : mesh.vertices) line("vt", {v.r, v.s});
  for (const TVertex& v : mesh.vertices) line("vn", {v.normal.x, v.normal.y, v.normal.z});
  for (const auto& t : mesh.triangles) {
    out += 'f';
    for (const std::uint32_t v : t) {
      const std::string k = std::to_string(v + 1);
      // OBJ counts from 1 and numbers v, vt and vn separately. The three loops above write one of
      // each for every vertex in the same order, so one number serves for all: triangle 0, 1, 2
      // becomes "f 1/1/1 2/2/2 3/3/3".
      out += ' ' + k + '/' + k + '/' + k;
    }
    out += '\n';
  }
  return out;
}

std::string EncodePly(const TMesh& mesh) {
  std::string out = "ply\nformat binary_little_endian 1.0\ncomment made by Tessaline\n";
  out += "element vertex " + std::to_string(mesh.vertices.size()) + "\n";
  out += "property double x\nproperty double y\nproperty double z\n";
  out += "property float nx\nproperty float ny\nproperty float nz\n";
  out += "property uchar red\nproperty uchar green\nproperty uchar blue\n";
  out += "element face " + std::to_string(mesh.triangles.size()) + "\n";
  out += "property list uchar uint vertex_indices\nend_header\n";
  // The order and types must follow the header's properties, since nothing in the data marks them:
  // 3 doubles, 3 floats and 3 bytes make 39 bytes a vertex.
  for (const TVertex& v : mesh.vertices) {
    for (const double c : {v.position.x, v.position.y, v.position.z}) Put(out, c);
    for (const double c : {v.normal.x, v.normal.y, v.normal.z}) Put(out, static_cast<float>(c));
    for (const std::uint8_t c : {v.colour.red, v.colour.green, v.colour.blue}) Put(out, c);
  }
  for (const auto& t : mesh.triangles) {
    // The list's length, a uchar, comes before its three indices: 13 bytes a face. PLY counts
    // vertices from 0, so they go out unchanged.
    Put(out, std::uint8_t{3});
    for (const std::uint32_t v : t) Put(out, v);
  }
  return out;
}

// STL's numbers are single precision: a solid made thick beyond their
// range would be written as infinities, which no reader can use.
bool FitsSingle(const TMesh& mesh) {
  // Only positions are tested, as EncodeStl scales the normals to unit length. A coordinate of
  // 1e39 fails, the largest float being about 3.4e38; infinities and NaN fail too.
  for (const TVertex& v : mesh.vertices)
    for (const double c : {v.position.x, v.position.y, v.position.z})
      if (!std::isfinite(static_cast<float>(c))) return false;
  return true;
}

std::string EncodeStl(const TMesh& mesh) {
  std::string out(80, '\0');
  const std::string_view header = "Tessaline surface";
  std::memcpy(out.data(), header.data(), header.size());  // never "solid": that starts text STL
  // The count follows the 80-byte header, and each triangle then takes 50 bytes: 12 triangles make
  // 84 + 600 = 684 bytes.
  Put(out, static_cast<std::uint32_t>(mesh.triangles.size()));
  for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
    const geometry::TPoint3D n = TriangleNormal(mesh, t);
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // A triangle without area has a normal of length 0; it is written as 0 0 0 instead of being
    // divided by zero.
    const double scale = length > 0 && std::isfinite(length) ? 1 / length : 0;
    for (const double c : {n.x * scale, n.y * scale, n.z * scale}) Put(out, static_cast<float>(c));
    // STL has no shared vertices, so each corner is written out in full.
    for (const std::uint32_t v : mesh.triangles[t]) {
      const geometry::TPoint3D& p = mesh.vertices[v].position;
      for (const double c : {p.x, p.y, p.z}) Put(out, static_cast<float>(c));
    }
    // The attribute byte count that closes each record: 12 floats and these 2 bytes make the 50.
    Put(out, std::uint16_t{0});
  }
  return out;
}

}  // namespace

std::optional<TMeshFormat> MeshFormatOfName(std::string_view path) {
  const std::optional<imagefile::OutputFormatRow> row = imagefile::OutputFormatOfName(path);
  // A known ending of another kind of output is refused just like an unknown one.
  if (!row || row->kind != imagefile::OutputKind::Mesh) return std::nullopt;
  switch (row->format) {
    case imagefile::OutputFormat::Obj: return TMeshFormat::Obj;
    case imagefile::OutputFormat::Ply: return TMeshFormat::Ply;
    case imagefile::OutputFormat::Stl: return TMeshFormat::Stl;
    // Every other format of the Mesh kind lands here, so a new one needs its own case or it would
    // be written as GLB.
    default: return TMeshFormat::Glb;
  }
}

std::string MeshEndings() {
  return imagefile::EndingsList(imagefile::EndingsOf(imagefile::OutputKind::Mesh));
}

TEncodedMesh EncodeMesh(const TMesh& mesh, TMeshFormat format) {
  switch (format) {
    case TMeshFormat::Obj: return {EncodeObj(mesh), ""};
    case TMeshFormat::Ply: return {EncodePly(mesh), ""};
    case TMeshFormat::Stl:
      // OBJ and PLY keep the positions as doubles and need no such test.
      if (!FitsSingle(mesh))
        return {"", "a coordinate does not fit STL's single precision numbers"};
      return {EncodeStl(mesh), ""};
    case TMeshFormat::Glb: return EncodeGlb(mesh);
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return {"", "unknown mesh format"};
}

}  // namespace mesh
