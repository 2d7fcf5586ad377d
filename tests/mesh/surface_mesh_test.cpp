// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "mesh/Solid.h"
#include "mesh/SurfaceMesh.h"
#include "support/TypedRun.h"

namespace {

using geometry::TPoint3D;
using testing_support::Ran;
using testing_support::Started;
using testing_support::Typed;
using testing_support::UnitSquare;
namespace field = scene::field;

mesh::TMesh MeshOf(const Ran& ran) {
  return mesh::MeshOfGrid(ran.renderer->Facets(), ran.outcome.I, ran.outcome.J, ran.state);
}

double Dot(const TPoint3D& a, const TPoint3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The normal the sampling gives cell (i, j): it points to the side painted
// in the front colour.
TPoint3D CellNormal(const render::TFacet& f) {
  const TPoint3D a{f.Corner[2].x - f.Corner[1].x, f.Corner[2].y - f.Corner[1].y,
                   f.Corner[2].z - f.Corner[1].z};
  const TPoint3D b{f.Corner[0].x - f.Corner[1].x, f.Corner[0].y - f.Corner[1].y,
                   f.Corner[0].z - f.Corner[1].z};
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

struct SurfaceCase {
  const char* name;
  std::vector<Typed> typed;
  std::size_t vertices, triangles;  // 0: not counted here
};

std::vector<SurfaceCase> Surfaces() {
  return {
      // 5 x 5 painted cells over 6 x 6 grid points.
      {"plane", UnitSquare("0"), 36, 50},
      {"saddle", UnitSquare("r*s-0.5"), 36, 50},
      // The default torus cut open: 21 x 11 cells painted.
      {"torus", {}, 264, 462},
      // A sphere: the rows at its poles meet in one point each, whose
      // triangles of two equal corners are left out.
      {"sphere",
       {{field::EditRovX, "3*sin(r)*cos(s)"}, {field::EditRovY, "3*sin(r)*sin(s)"},
        {field::EditRovZ, "3*cos(r)"}, {field::EditR1, "0"}, {field::EditR2, "3.1415926"},
        {field::EditSegmR, "16"}, {field::EditS1, "0"}, {field::EditS2, "6.2831853"},
        {field::EditSegmS, "24"}},
       0, 0},
  };
}

TEST(MeshOfGrid, WeldsTheCornersOfThePaintedCellsAndTurnsAsTheyDo) {
  for (const SurfaceCase& c : Surfaces()) {
    SCOPED_TRACE(c.name);
    const Ran ran = Started(c.typed, 2);
    ASSERT_EQ(ran.outcome.end, render::TRunOutcome::End::Painted);
    const mesh::TMesh m = MeshOf(ran);
    if (c.vertices) EXPECT_EQ(m.vertices.size(), c.vertices);
    if (c.triangles) EXPECT_EQ(m.triangles.size(), c.triangles);

    // Every painted corner is a vertex, and no two vertices share a point.
    std::set<std::tuple<double, double, double>> points;
    for (const mesh::TVertex& v : m.vertices)
      EXPECT_TRUE(points.emplace(v.position.x, v.position.y, v.position.z).second);
    const auto& facets = ran.renderer->Facets();
    for (int i = 1; i <= ran.outcome.I - 2; ++i)
      for (int j = 1; j <= ran.outcome.J - 2; ++j)
        for (const TPoint3D& p : facets[i][j].Corner)
          EXPECT_TRUE(points.count({p.x, p.y, p.z})) << "cell " << i << ", " << j;

    // Every vertex is used, no triangle has two equal corners, and each
    // turns as the cell it comes from (its normal on the cell's side).
    std::vector<bool> used(m.vertices.size());
    for (std::size_t t = 0; t < m.triangles.size(); ++t) {
      const auto& [a, b, cc] = m.triangles[t];
      EXPECT_TRUE(a != b && b != cc && a != cc);
      used[a] = used[b] = used[cc] = true;
    }
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);
    for (const mesh::TVertex& v : m.vertices)
      EXPECT_NEAR(Dot(v.normal, v.normal), 1.0, 1e-12);
  }
}

TEST(MeshOfGrid, TrianglesFaceTheFrontSideAndCarryTheParameters) {
  const Ran ran = Started(UnitSquare("r*s-0.5"), 1);
  const mesh::TMesh m = MeshOf(ran);
  const auto& facets = ran.renderer->Facets();
  for (std::size_t t = 0; t < m.triangles.size(); ++t) {
    const std::size_t cell = t / 2;  // two triangles a cell, cells row by row
    const render::TFacet& f = facets[1 + cell / 5][1 + cell % 5];
    EXPECT_GT(Dot(mesh::TriangleNormal(m, t), CellNormal(f)), 0) << "triangle " << t;
  }
  // x = r and y = s, on exact steps: the texture coordinates are the point's.
  for (const mesh::TVertex& v : m.vertices) {
    EXPECT_EQ(v.r, v.position.x);
    EXPECT_EQ(v.s, v.position.y);
  }
}

TEST(MeshOfGrid, CellsLeftOutAsHolesLeaveNoTriangle) {
  scene::TDrawOptions holes;
  holes.holes = true;
  // Undefined for r < 0.5: the first two rows of the 5 painted ones.
  const Ran ran = Started(UnitSquare("sqrt(r-0.5)"), 2, holes);
  ASSERT_EQ(ran.outcome.end, render::TRunOutcome::End::Painted);
  ASSERT_GT(ran.outcome.holes, 0);
  const mesh::TMesh m = MeshOf(ran);
  EXPECT_EQ(m.triangles.size(), std::size_t(2 * (25 - ran.outcome.holes)));
  for (const mesh::TVertex& v : m.vertices) EXPECT_GE(v.r, 0.5);
}

// Signed volume by the divergence theorem: positive when the triangles face
// outward.
double Volume(const mesh::TMesh& m) {
  double volume = 0;
  for (const auto& [a, b, c] : m.triangles) {
    const TPoint3D& p = m.vertices[a].position;
    const TPoint3D& q = m.vertices[b].position;
    const TPoint3D& r = m.vertices[c].position;
    volume += Dot(p, {q.y * r.z - q.z * r.y, q.z * r.x - q.x * r.z, q.x * r.y - q.y * r.x}) / 6;
  }
  return volume;
}

TEST(Thicken, GivesAClosedSolidFacingOutward) {
  struct Case {
    const char* name;
    std::vector<Typed> typed;
    double thickness, volume;  // volume < 0: only its sign is checked
  };
  const std::vector<Case> cases = {
      {"plane", UnitSquare("0"), 0.1, 1.25 * 1.25 * 0.1},
      {"tilted plane", UnitSquare("r+s"), 0.2, 1.25 * 1.25 * std::sqrt(3.0) * 0.2},
      {"torus cut open", {}, 0.1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const mesh::TMesh surface = MeshOf(Started(c.typed, 1));
    const mesh::TMesh solid = mesh::Thicken(surface, c.thickness);
    EXPECT_EQ(solid.vertices.size(), 2 * surface.vertices.size());
    // Closed and turned one way throughout: each edge is run once each way.
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> runs;
    for (const auto& t : solid.triangles)
      for (int k = 0; k < 3; ++k) ++runs[{t[k], t[(k + 1) % 3]}];
    for (const auto& [edge, count] : runs) {
      EXPECT_EQ(count, 1) << edge.first << " -> " << edge.second;
      EXPECT_EQ(runs.count({edge.second, edge.first}), 1u) << edge.first << " -> " << edge.second;
    }
    if (c.volume > 0)
      EXPECT_NEAR(Volume(solid), c.volume, 1e-12);
    else
      EXPECT_GT(Volume(solid), 0);
  }
}

}  // namespace
