// SPDX-License-Identifier: GPL-3.0-or-later
// Exact order of shapes: painted in the order returned, every point shows
// the shape nearest there, whatever crosses whatever.

#include "vectorfile/ExactOrder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using vectorfile::ExactOrder;
using vectorfile::TCorner;
using vectorfile::TDepthShape;
using vectorfile::TExactOrderCount;
using vectorfile::TShape;

// Where (x, y) lies in the triangle's picture: its barycentric weights.
bool Weights(const TCorner (&c)[3], double x, double y, double (&l)[3]) {
  const double det = (c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[2].x - c[0].x) * (c[1].y - c[0].y);
  if (std::fabs(det) < 1e-9) return false;
  l[1] = ((x - c[0].x) * (c[2].y - c[0].y) - (c[2].x - c[0].x) * (y - c[0].y)) / det;
  l[2] = ((c[1].x - c[0].x) * (y - c[0].y) - (x - c[0].x) * (c[1].y - c[0].y)) / det;
  l[0] = 1 - l[1] - l[2];
  return true;
}

// Each shape's own flat colour tells which one a piece came from.
raster::TRgb Mark(int k) { return {std::uint8_t(k), std::uint8_t(255 - k), 7}; }

TDepthShape Triangle(int k, TCorner a, TCorner b, TCorner c, double wa, double wb, double wc) {
  TDepthShape s;
  s.shape.corner[0] = {a.x, a.y, Mark(k)};
  s.shape.corner[1] = {b.x, b.y, Mark(k)};
  s.shape.corner[2] = {c.x, c.y, Mark(k)};
  s.nearness[0] = wa;
  s.nearness[1] = wb;
  s.nearness[2] = wc;
  return s;
}

// On a grid of points, the last piece covering each (in the returned
// order) is from the nearest shape there; points close to an edge, or
// where two shapes lie almost equally near, are passed over. Returns how
// many points were checked.
int CheckNearestShows(const std::vector<TDepthShape>& given, const std::vector<TShape>& order,
                      int size) {
  int checked = 0;
  for (double y = 0.37; y < size; y += 1.1)
    for (double x = 0.29; x < size; x += 1.1) {
      int nearest = -1;
      double best = -1, second = -1;
      bool nearEdge = false;
      for (std::size_t k = 0; k < given.size(); ++k) {
        double l[3];
        if (!Weights(given[k].shape.corner, x, y, l)) continue;
        if (std::min({l[0], l[1], l[2]}) < -1e-3) continue;
        if (std::min({l[0], l[1], l[2]}) < 1e-3) nearEdge = true;
        const double w = l[0] * given[k].nearness[0] + l[1] * given[k].nearness[1] +
                         l[2] * given[k].nearness[2];
        if (w > best) {
          second = best;
          best = w;
          nearest = int(k);
        } else {
          second = std::max(second, w);
        }
      }
      if (nearest < 0 || nearEdge || best - second < 1e-3) continue;
      int shown = -1;
      for (const TShape& piece : order) {
        double l[3];
        if (piece.kind == TShape::Kind::Triangle && Weights(piece.corner, x, y, l) &&
            std::min({l[0], l[1], l[2]}) > -1e-9)
          shown = piece.corner[0].colour.red;
      }
      EXPECT_EQ(shown, nearest) << "at " << x << ", " << y;
      ++checked;
    }
  return checked;
}

TEST(ExactOrder, TwoTrianglesThatCrossAreSplitWhereTheyCross) {
  // Both cover the middle of the picture; the first nears the eye going
  // down the picture, the second going up, so each hides the other in part.
  const std::vector<TDepthShape> given = {
      Triangle(0, {0, 0, {}}, {100, 0, {}}, {50, 100, {}}, 0.1, 0.1, 0.3),
      Triangle(1, {50, 0, {}}, {0, 100, {}}, {100, 100, {}}, 0.3, 0.1, 0.1)};
  TExactOrderCount count;
  const std::vector<TShape> order = ExactOrder(given, 100, 100, count);
  EXPECT_EQ(count.inRings, 2u);
  EXPECT_GT(count.returned, 2u);
  EXPECT_GT(CheckNearestShows(given, order, 100), 3000);
}

TEST(ExactOrder, ShapesInTheWrongOrderAreReorderedWithoutSplitting) {
  // The nearer triangle comes first in the painting: it goes last, whole.
  const std::vector<TDepthShape> given = {
      Triangle(0, {10, 10, {}}, {90, 10, {}}, {50, 90, {}}, 0.5, 0.5, 0.5),
      Triangle(1, {0, 0, {}}, {100, 0, {}}, {0, 100, {}}, 0.2, 0.2, 0.3)};
  TExactOrderCount count;
  const std::vector<TShape> order = ExactOrder(given, 100, 100, count);
  EXPECT_EQ(count.inRings, 0u);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].corner[0].colour.red, 1);
  EXPECT_EQ(order[1].corner[0].colour.red, 0);
  EXPECT_GT(CheckNearestShows(given, order, 100), 1000);
}

TEST(ExactOrder, ManyTiltedTrianglesOverlappingAtRandomShowTheNearestEverywhere) {
  std::mt19937 random(20270102);
  std::uniform_real_distribution<double> place(0, 120), depth(0.05, 0.25);
  std::vector<TDepthShape> given;
  for (int k = 0; k < 40; ++k)
    given.push_back(Triangle(k, {place(random), place(random), {}},
                             {place(random), place(random), {}},
                             {place(random), place(random), {}}, depth(random), depth(random),
                             depth(random)));
  TExactOrderCount count;
  const std::vector<TShape> order = ExactOrder(given, 120, 120, count);
  EXPECT_GT(count.inRings, 10u);  // such a heap crosses itself many times
  EXPECT_GT(CheckNearestShows(given, order, 120), 8000);
}

TEST(ExactOrder, ALineThroughATriangleIsCutWhereItPassesThrough) {
  TDepthShape line;
  line.shape.kind = TShape::Kind::Line;
  line.shape.corner[0] = {0, 50, Mark(9)};
  line.shape.corner[1] = {100, 50, Mark(9)};
  line.nearness[0] = 0.1;  // behind the triangle at the left, in front at the right
  line.nearness[1] = 0.3;
  const std::vector<TDepthShape> given = {
      line, Triangle(0, {0, 0, {}}, {100, 0, {}}, {50, 100, {}}, 0.2, 0.2, 0.2)};
  const std::vector<TShape> order = ExactOrder(given, 100, 100);
  // The part behind before the triangle, the part in front after it.
  std::size_t triangle = order.size();
  for (std::size_t k = 0; k < order.size(); ++k)
    if (order[k].kind == TShape::Kind::Triangle) triangle = k;
  ASSERT_LT(triangle, order.size());
  int before = 0, after = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (order[k].kind != TShape::Kind::Line) continue;
    const double middle = (order[k].corner[0].x + order[k].corner[1].x) / 2;
    if (k < triangle) {
      EXPECT_LT(middle, 50 + 1e-6);
      ++before;
    } else {
      EXPECT_GT(middle, 50 - 1e-6);
      ++after;
    }
  }
  EXPECT_GE(before, 1);
  EXPECT_GE(after, 1);
}

TEST(ExactOrder, ShapesThatDoNotOverlapKeepThePaintingsOrder) {
  const std::vector<TDepthShape> given = {
      Triangle(0, {0, 0, {}}, {40, 0, {}}, {0, 40, {}}, 0.9, 0.9, 0.9),
      Triangle(1, {60, 60, {}}, {100, 60, {}}, {60, 100, {}}, 0.1, 0.1, 0.1),
      Triangle(2, {60, 0, {}}, {100, 0, {}}, {60, 40, {}}, 0.5, 0.5, 0.5)};
  const std::vector<TShape> order = ExactOrder(given, 100, 100);
  ASSERT_EQ(order.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(order[k].corner[0].colour.red, k);
}

}  // namespace
