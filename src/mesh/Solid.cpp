// SPDX-License-Identifier: GPL-3.0-or-later
#include "mesh/Solid.h"

#include <algorithm>
#include <map>
#include <utility>

namespace mesh {
namespace {

using Edge = std::pair<std::uint32_t, std::uint32_t>;

// The surface's open edges as its triangles run along them: the edges that
// only one triangle has.
std::vector<Edge> OpenEdges(const TMesh& surface) {
  std::map<Edge, int> uses;  // by the edge's ends in increasing order
  for (const auto& t : surface.triangles)
    for (int k = 0; k < 3; ++k) ++uses[std::minmax(t[k], t[(k + 1) % 3])];
  std::vector<Edge> open;
  for (const auto& t : surface.triangles)
    for (int k = 0; k < 3; ++k)
      if (uses[std::minmax(t[k], t[(k + 1) % 3])] == 1) open.emplace_back(t[k], t[(k + 1) % 3]);
  return open;
}

TVertex Moved(const TVertex& v, double by) {
  TVertex moved = v;
  moved.position = {v.position.x + by * v.normal.x, v.position.y + by * v.normal.y,
                    v.position.z + by * v.normal.z};
  return moved;
}

}  // namespace

TMesh Thicken(const TMesh& surface, double thickness) {
  const auto n = static_cast<std::uint32_t>(surface.vertices.size());
  TMesh solid;
  solid.vertices.reserve(2 * std::size_t(n));
  for (const TVertex& v : surface.vertices) solid.vertices.push_back(Moved(v, thickness / 2));
  for (const TVertex& v : surface.vertices) {
    solid.vertices.push_back(Moved(v, -thickness / 2));
    solid.vertices.back().normal = {-v.normal.x, -v.normal.y, -v.normal.z};
  }
  // The upper sheet turns as the surface, the lower one the other way.
  for (const auto& [a, b, c] : surface.triangles) {
    solid.triangles.push_back({a, b, c});
    solid.triangles.push_back({a + n, c + n, b + n});
  }
  // An open edge a -> b of the upper sheet is b -> a on its rim, and the
  // lower sheet runs it a -> b: the rim's two triangles join them so.
  for (const auto& [a, b] : OpenEdges(surface)) {
    solid.triangles.push_back({b, a, a + n});
    solid.triangles.push_back({b, a + n, b + n});
  }
  return solid;
}

}  // namespace mesh
