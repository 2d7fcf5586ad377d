// SPDX-License-Identifier: GPL-3.0-or-later
#include "mesh/SurfaceMesh.h"

#include <cmath>
#include <unordered_map>

#include "render/Palette.h"

namespace mesh {
namespace {

using geometry::TPoint3D;

// A corner's grid point from its cell's: corners 0 to 3 lie at (r, s),
// (r, s + DS), (r + DR, s + DS) and (r + DR, s).
constexpr std::int32_t kRowStep[4] = {0, 0, 1, 1};
constexpr std::int32_t kColumnStep[4] = {0, 1, 1, 0};
// Each cell's two triangles, turning as its corners do.
constexpr int kCellTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};

TPoint3D Minus(const TPoint3D& a, const TPoint3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

TPoint3D Cross(const TPoint3D& a, const TPoint3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Corners are welded where their values are the same bits: the sampling
// evaluates each grid point once, so the corners cells share are equal,
// while points only close to each other (the two ends of a closed range,
// which rounding keeps apart) stay two.
struct PointHash {
  std::size_t operator()(const TPoint3D& p) const {
    const std::hash<double> h;
    return h(p.x) ^ (h(p.y) * 31) ^ (h(p.z) * 1009);
  }
};

// The colour the smooth picture gives the corner: the intensity of the cell
// that starts at its grid point (the cell's own where that one is missing),
// in the front palette where it is positive.
raster::TRgb CornerColour(const render::TFacetGrid& facets, std::int32_t i, std::int32_t j,
                           const render::TFacet& own) {
  const render::TFacet& at = facets[i][j];
  const float shade = at.Missing ? own.Shade[0] : at.Shade[0];
  return render::CornerColour(shade, shade > 0 ? render::kFrontPalette : render::kBackPalette);
}

// Each vertex's normal: the sum of its triangles' area-weighted normals,
// made unit; a vertex of degenerate triangles only gets +z.
void SetNormals(TMesh& mesh) {
  for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
    const TPoint3D n = TriangleNormal(mesh, t);
    for (const std::uint32_t v : mesh.triangles[t]) {
      TPoint3D& sum = mesh.vertices[v].normal;
      sum = {sum.x + n.x, sum.y + n.y, sum.z + n.z};
    }
  }
  for (TVertex& v : mesh.vertices) {
    const double length = std::sqrt(v.normal.x * v.normal.x + v.normal.y * v.normal.y +
                                    v.normal.z * v.normal.z);
    v.normal = length > 0 && std::isfinite(length)
                   ? TPoint3D{v.normal.x / length, v.normal.y / length, v.normal.z / length}
                   : TPoint3D{0, 0, 1};
  }
}

}  // namespace

TPoint3D TriangleNormal(const TMesh& mesh, std::size_t t) {
  const auto& [a, b, c] = mesh.triangles[t];
  const TPoint3D& p = mesh.vertices[a].position;
  return Cross(Minus(mesh.vertices[b].position, p), Minus(mesh.vertices[c].position, p));
}

TMesh MeshOfGrid(const render::TFacetGrid& facets, std::int32_t I, std::int32_t J,
                 const render::TViewState& state) {
  TMesh mesh;
  std::unordered_map<TPoint3D, std::uint32_t, PointHash> welded;
  for (std::int32_t i = 1; i <= I - 2; ++i)
    for (std::int32_t j = 1; j <= J - 2; ++j) {
      const render::TFacet& cell = facets[i][j];
      if (cell.Missing) continue;
      std::uint32_t index[4];
      for (int k = 0; k < 4; ++k) {
        const auto [at, added] = welded.try_emplace(cell.Corner[k], mesh.vertices.size());
        index[k] = at->second;
        if (!added) continue;
        const std::int32_t row = i + kRowStep[k], column = j + kColumnStep[k];
        mesh.vertices.push_back({cell.Corner[k], {}, state.R1 + (row - 1) * state.DR,
                                 state.S1 + (column - 1) * state.DS,
                                 CornerColour(facets, row, column, cell)});
      }
      for (const auto& corners : kCellTriangles) {
        const std::array<std::uint32_t, 3> t{index[corners[0]], index[corners[1]],
                                             index[corners[2]]};
        // Two corners on one point (a pole, a cone's tip) leave no triangle.
        if (t[0] != t[1] && t[1] != t[2] && t[0] != t[2]) mesh.triangles.push_back(t);
      }
    }
  SetNormals(mesh);
  return mesh;
}

}  // namespace mesh
