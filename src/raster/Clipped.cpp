// SPDX-License-Identifier: GPL-3.0-or-later
// The primitives clipped at the picture's edge. Within reach of the
// picture the line walk and the colour runs go on outside it exactly as on
// a larger picture, and only the pixels inside are written; a primitive
// beyond reach is cut down to it first.

#include "raster/Clipped.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "raster/LineWalk.h"
#include "raster/RowExtents.h"
#include "raster/RunWalker.h"

namespace raster {

using geometry::TDepthPlane;

namespace {

// Which pixels a primitive writes: all of them, or those that win the
// depth test. Row(y) comes before the pixels of row y.
struct PlainPixels {
  void Row(int) {}
  bool Wins(int) { return true; }
};

struct DepthPixels {
  TDepthBuffer& depth;
  const TDepthPlane& plane;
  float* shown = nullptr;
  double row = 0;
  void Row(int y) {
    shown = depth.Row(y);
    row = plane.Row(y);
  }
  bool Wins(int x) { return NearerOrTied(shown[x], plane.At(x, row)); }
};

// The reach: how far beyond each edge a primitive's corners may lie to be
// walked as they are.
struct Reach {
  std::int64_t left, right, top, bottom;
  Reach(int width, int height) {
    const std::int64_t r = std::max(width, height);
    left = -r;
    top = -r;
    right = width - 1 + r;
    bottom = height - 1 + r;
  }
  bool Holds(TPixelPoint p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
};

// A corner of a cut polygon: its place and its colour, unrounded.
struct Vertex {
  long double x, y, red, green, blue;
};

Vertex VertexOf(TPixelPoint p, TRgb c) {
  using L = long double;
  return {L(p.x), L(p.y), L(c.red), L(c.green), L(c.blue)};
}

Vertex Between(const Vertex& a, const Vertex& b, long double t) {
  const auto at = [t](long double u, long double v) { return u + t * (v - u); };
  return {at(a.x, b.x), at(a.y, b.y), at(a.red, b.red), at(a.green, b.green), at(a.blue, b.blue)};
}

TPixelPoint PixelOf(const Vertex& v) {
  return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))};
}

TRgb ColourOf(const Vertex& v) {
  const auto byte = [](long double c) {
    return static_cast<std::uint8_t>(std::clamp<long>(std::lround(c), 0, 255));
  };
  return {byte(v.red), byte(v.green), byte(v.blue)};
}

// The polygon cut to the reach, one side after the other (Sutherland and
// Hodgman).
std::vector<Vertex> CutToReach(std::vector<Vertex> polygon, const Reach& reach) {
  struct Side {
    long double Vertex::*axis;
    long double bound;
    bool below;  // inside when the coordinate is at most the bound
  };
  const Side sides[] = {{&Vertex::x, static_cast<long double>(reach.left), false},
                        {&Vertex::x, static_cast<long double>(reach.right), true},
                        {&Vertex::y, static_cast<long double>(reach.top), false},
                        {&Vertex::y, static_cast<long double>(reach.bottom), true}};
  for (const Side& side : sides) {
    const auto inside = [&side](const Vertex& v) {
      return side.below ? v.*side.axis <= side.bound : v.*side.axis >= side.bound;
    };
    std::vector<Vertex> cut;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
      const Vertex& a = polygon[k];
      const Vertex& b = polygon[(k + 1) % polygon.size()];
      if (inside(a)) cut.push_back(a);
      if (inside(a) != inside(b))
        cut.push_back(Between(a, b, (side.bound - a.*side.axis) / (b.*side.axis - a.*side.axis)));
    }
    polygon = std::move(cut);
  }
  return polygon;
}

// The part of the segment from a to b within the reach (Liang and Barsky);
// none when it misses it.
std::optional<std::pair<Vertex, Vertex>> CutSegment(const Vertex& a, const Vertex& b,
                                                    const Reach& reach) {
  long double t0 = 0, t1 = 1;
  const long double dx = b.x - a.x, dy = b.y - a.y;
  // Each side as p * t <= q.
  const long double sides[4][2] = {{-dx, a.x - reach.left}, {dx, reach.right - a.x},
                                   {-dy, a.y - reach.top}, {dy, reach.bottom - a.y}};
  for (const auto& [p, q] : sides) {
    if (p == 0) {
      if (q < 0) return std::nullopt;
      continue;
    }
    const long double t = q / p;
    if (p < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  if (t0 > t1) return std::nullopt;
  return std::pair{Between(a, b, t0), Between(a, b, t1)};
}

// The rows of the picture a primitive may write.
TRows VisibleRows(int height, TRows rows) {
  return {std::max(rows.from, 0), std::min(rows.to, height)};
}

template <class Pixels>
void Line(image::TBitmap& picture, Pixels pixels, TPixelPoint P1, TPixelPoint P2, TRgb c1, TRgb c2,
          TRows rows) {
  const int width = picture.Width(), height = picture.Height();
  const Reach reach(width, height);
  if (!reach.Holds(P1) || !reach.Holds(P2)) {
    const auto cut = CutSegment(VertexOf(P1, c1), VertexOf(P2, c2), reach);
    if (!cut) return;
    return Line(picture, pixels, PixelOf(cut->first), PixelOf(cut->second),
                ColourOf(cut->first), ColourOf(cut->second), rows);
  }
  const TRows visible = VisibleRows(height, rows);
  raster::RowCursor cursor(picture);
  int lastRow = INT_MIN;
  const auto put = [&](int x, int y, const TPixelColour& start, const ColourRun* run) {
    if (x < 0 || x >= width || !visible.Contain(y)) return;
    if (y != lastRow) pixels.Row(lastRow = y);
    if (pixels.Wins(x)) raster::Colour(cursor.At(x, y), start, run);
  };
  raster::RunWalker walker(InPixelOrder(c1), InPixelOrder(c2), put);
  raster::WalkAnyLine(P1, P2, walker);
}

template <class Pixels>
void Triangle(image::TBitmap& picture, Pixels pixels, TPixelPoint P1, TPixelPoint P2,
              TPixelPoint P3, TRgb c1, TRgb c2, TRgb c3, TRows rows) {
  const int width = picture.Width(), height = picture.Height();
  const Reach reach(width, height);
  if (!reach.Holds(P1) || !reach.Holds(P2) || !reach.Holds(P3)) {
    // The pieces of the cut polygon, fanned from its first corner.
    const std::vector<Vertex> cut =
        CutToReach({VertexOf(P1, c1), VertexOf(P2, c2), VertexOf(P3, c3)}, reach);
    for (std::size_t k = 1; k + 1 < cut.size(); ++k)
      Triangle(picture, pixels, PixelOf(cut[0]), PixelOf(cut[k]), PixelOf(cut[k + 1]),
               ColourOf(cut[0]), ColourOf(cut[k]), ColourOf(cut[k + 1]), rows);
    return;
  }
  // 1. The box, and the rows of it the picture and `rows` hold.
  const raster::TriangleBox box{std::min({P1.x, P2.x, P3.x}), std::max({P1.x, P2.x, P3.x}),
                                std::min({P1.y, P2.y, P3.y}), std::max({P1.y, P2.y, P3.y})};
  const TRows visible = VisibleRows(height, rows);
  const int top = std::max(box.minY, visible.from), bottom = std::min(box.maxY, visible.to - 1);
  if (top > bottom || box.maxX < 0 || box.minX >= width) return;

  // 2. The outline's outermost pixels on each of those rows, and 3. the
  // colours the outline, drawn edge after edge, leaves there; a later edge
  // decides a shared pixel.
  raster::RowExtent* extents = raster::RowExtents(height).data();
  std::fill(extents + top, extents + bottom + 1, raster::RowExtent{box.maxX + 1, box.minX - 1});
  const std::pair<TPixelPoint, TPixelPoint> edges[] = {{P1, P2}, {P2, P3}, {P1, P3}};
  const auto mark = [&](int x, int y, const TPixelColour&, const ColourRun*) {
    if (y < top || y > bottom) return;
    extents[y].left = std::min(extents[y].left, x);
    extents[y].right = std::max(extents[y].right, x);
  };
  for (const auto& [from, to] : edges) {
    raster::RunWalker walker(TPixelColour{}, TPixelColour{}, mark);
    raster::WalkAnyLine(from, to, walker);
  }
  raster::RowEnds* ends = raster::RowEndColours(height).data();
  const auto note = [&](int x, int y, const TPixelColour& start, const ColourRun* run) {
    if (y < top || y > bottom) return;
    if (x == extents[y].left) raster::Colour(ends[y].left.data(), start, run);
    if (x == extents[y].right) raster::Colour(ends[y].right.data(), start, run);
  };
  const std::pair<TRgb, TRgb> colours[] = {{c1, c2}, {c2, c3}, {c1, c3}};
  for (int e = 0; e < 3; ++e) {
    raster::RunWalker walker(InPixelOrder(colours[e].first), InPixelOrder(colours[e].second),
                             note);
    raster::WalkAnyLine(edges[e].first, edges[e].second, walker);
  }

  // 4. Each row from its left end's colour to its right end's, stepping
  // the run over the pixels left of the picture; a row of one or two
  // pixels keeps the outline's colours.
  const auto inside = [width](int x) { return x >= 0 && x < width; };
  for (int y = top; y <= bottom; ++y) {
    const int left = extents[y].left, right = extents[y].right;
    std::uint8_t* row = picture.ScanLine(y);
    pixels.Row(y);
    if (inside(left) && pixels.Wins(left))
      std::copy(ends[y].left.begin(), ends[y].left.end(), row + kBytesPerPixel * left);
    if (right - left < 2) {
      if (right > left && inside(right) && pixels.Wins(right))
        std::copy(ends[y].right.begin(), ends[y].right.end(), row + kBytesPerPixel * right);
      continue;
    }
    ColourRun run;
    run.Start(ends[y].left, ends[y].right, right - left);
    int x = left + 1;
    for (; x < 0 && x <= right; ++x) run.Step();
    for (const int last = std::min(right, width - 1); x <= last; ++x) {
      run.Step();
      if (pixels.Wins(x)) run.Write(row + kBytesPerPixel * x);
    }
  }
}

}  // namespace

void ShadeLineClipped(image::TBitmap& picture, TPixelPoint P1, TPixelPoint P2, TRgb c1, TRgb c2,
                      TRows rows) {
  Line(picture, PlainPixels{}, P1, P2, c1, c2, rows);
}

void ShadeTriangleClipped(image::TBitmap& picture, TPixelPoint P1, TPixelPoint P2, TPixelPoint P3,
                          TRgb c1, TRgb c2, TRgb c3, TRows rows) {
  Triangle(picture, PlainPixels{}, P1, P2, P3, c1, c2, c3, rows);
}

void ShadeLineClipped(image::TBitmap& picture, TDepthBuffer& depth, const TDepthPlane& plane,
                      TPixelPoint P1, TPixelPoint P2, TRgb c1, TRgb c2, TRows rows) {
  Line(picture, DepthPixels{depth, plane}, P1, P2, c1, c2, rows);
}

void ShadeTriangleClipped(image::TBitmap& picture, TDepthBuffer& depth, const TDepthPlane& plane,
                          TPixelPoint P1, TPixelPoint P2, TPixelPoint P3, TRgb c1, TRgb c2,
                          TRgb c3, TRows rows) {
  Triangle(picture, DepthPixels{depth, plane}, P1, P2, P3, c1, c2, c3, rows);
}

}  // namespace raster
