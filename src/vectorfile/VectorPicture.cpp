// SPDX-License-Identifier: GPL-3.0-or-later
#include "vectorfile/VectorPicture.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "render/SurfaceSteps.h"
#include "vectorfile/ExactOrder.h"

namespace vectorfile {

bool TShape::Flat() const {
  const int corners = kind == Kind::Triangle ? 3 : 2;
  for (int c = 1; c < corners; ++c)
    if (!(corner[c].colour == corner[0].colour)) return false;
  return true;
}

namespace {

// Half a pixel: how far the painting's outline reaches past the line
// between two corners' pixel centres.
constexpr double kReach = 0.5;

struct TVec {
  double x, y;
};
TVec Minus(const TCorner& a, const TCorner& b) { return {a.x - b.x, a.y - b.y}; }
double CrossOf(TVec a, TVec b) { return a.x * b.y - a.y * b.x; }

// The colours of the triangle's corners, carried on across its plane.
class TColourPlane {
 public:
  explicit TColourPlane(const TCorner (&c)[3]) : origin_(c[0]) {
    const TVec u = Minus(c[1], c[0]), v = Minus(c[2], c[0]);
    const double det = CrossOf(u, v);
    const auto channel = [&](auto of, int k) {
      const double du = of(c[1]) - of(c[0]), dv = of(c[2]) - of(c[0]);
      slope_[k] = {(du * v.y - dv * u.y) / det, (dv * u.x - du * v.x) / det};
      base_[k] = of(c[0]);
    };
    channel([](const TCorner& p) { return double(p.colour.red); }, 0);
    channel([](const TCorner& p) { return double(p.colour.green); }, 1);
    channel([](const TCorner& p) { return double(p.colour.blue); }, 2);
  }
  raster::TRgb At(double x, double y) const {
    std::uint8_t rgb[3];
    for (int k = 0; k < 3; ++k) {
      const double v = base_[k] + slope_[k].x * (x - origin_.x) + slope_[k].y * (y - origin_.y);
      rgb[k] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
    }
    return {rgb[0], rgb[1], rgb[2]};
  }

 private:
  TCorner origin_;
  TVec slope_[3];
  double base_[3];
};

// The band one pixel wide around the line from a to b, its colour running
// from a's to b's.
void OutlineLine(TShape& s, const TCorner& a, const TCorner& b) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const double nx = length > 0 ? -(b.y - a.y) / length * kReach : kReach;
  const double ny = length > 0 ? (b.x - a.x) / length * kReach : 0;
  s.sides = 4;
  s.outline[0] = {a.x + nx, a.y + ny, a.colour};
  s.outline[1] = {b.x + nx, b.y + ny, b.colour};
  s.outline[2] = {b.x - nx, b.y - ny, b.colour};
  s.outline[3] = {a.x - nx, a.y - ny, a.colour};
}

// The triangle with each edge moved out by the reach: each corner becomes
// the meeting point of its two edges moved out, or, where they meet far
// out (a sharp corner), the two ends of a cut across it.
void OutlineTriangle(TShape& s) {
  const TCorner* c = s.corner;
  const double area = CrossOf(Minus(c[1], c[0]), Minus(c[2], c[0]));
  if (std::fabs(area) < 1e-9) {  // its corners on a line: the line it covers
    int from = 0, to = 1;
    for (const auto& [i, j] : {std::pair{0, 2}, std::pair{1, 2}})
      if (std::hypot(c[j].x - c[i].x, c[j].y - c[i].y) >
          std::hypot(c[to].x - c[from].x, c[to].y - c[from].y)) {
        from = i;
        to = j;
      }
    return OutlineLine(s, c[from], c[to]);
  }
  const double side = area > 0 ? 1 : -1;  // turns the edge's direction outward
  const auto outward = [&](const TCorner& a, const TCorner& b) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    return TVec{side * (b.y - a.y) / length, -side * (b.x - a.x) / length};
  };
  const TColourPlane colours(s.corner);
  s.sides = 0;
  const auto add = [&](double x, double y) { s.outline[s.sides++] = {x, y, colours.At(x, y)}; };
  for (int k = 0; k < 3; ++k) {
    const TCorner& p = c[k];
    const TVec n1 = outward(c[(k + 2) % 3], p), n2 = outward(p, c[(k + 1) % 3]);
    const double meet = 1 + n1.x * n2.x + n1.y * n2.y;  // 2 cos^2 of half the turn
    if (meet >= 0.5) {  // the meeting point lies within one pixel of the corner
      add(p.x + kReach * (n1.x + n2.x) / meet, p.y + kReach * (n1.y + n2.y) / meet);
    } else {
      add(p.x + kReach * n1.x, p.y + kReach * n1.y);
      add(p.x + kReach * n2.x, p.y + kReach * n2.y);
    }
  }
}

raster::TRgb Darker(raster::TRgb c) {  // a grid line's colour, as the painting halves it
  return {static_cast<std::uint8_t>(c.red / 2), static_cast<std::uint8_t>(c.green / 2),
          static_cast<std::uint8_t>(c.blue / 2)};
}

}  // namespace

TVectorPicture VectorPictureOf(const render::TRenderer& renderer, const render::TRunOutcome& run,
                               const geometry::TView& view, render::TPictureShape shape,
                               bool grid, bool exactHiding) {
  // A painted pixel covers the square from its place to the next: its
  // corners stand at the pixel's centre.
  const double scale = 1.0 / shape.antialias;
  const auto at = [scale](const render::TEntryTriangles::TCorner& c, raster::TRgb colour) {
    return TCorner{(c.pixel.x + 0.5) * scale, (c.pixel.y + 0.5) * scale, colour};
  };
  const auto inside = [&shape](const render::TEntryTriangles::TCorner& c) {
    return c.pixel.x >= 0 && c.pixel.y >= 0 && c.pixel.x < shape.PaintedWidth() &&
           c.pixel.y < shape.PaintedHeight();
  };
  std::vector<TDepthShape> shapes;
  for (std::int32_t k = run.N - 1; k >= 0; --k) {
    const std::optional<render::TEntryTriangles> entry =
        renderer.ListedTriangles(view, k);
    if (!entry) continue;
    for (const auto& t : entry->corner) {
      // The painting drops a triangle with a corner off the picture.
      if (!std::all_of(std::begin(t), std::end(t), inside)) continue;
      TDepthShape& s = shapes.emplace_back();
      for (int c = 0; c < 3; ++c) {
        s.shape.corner[c] = at(t[c], t[c].colour);
        s.nearness[c] = t[c].nearness;
      }
    }
    if (!grid) continue;
    // Of each triangle the two edges that are not the shared diagonal.
    for (const auto& t : entry->corner)
      for (int e = 0; e < 2; ++e) {
        TDepthShape& s = shapes.emplace_back();
        s.shape.kind = TShape::Kind::Line;
        for (int c = 0; c < 2; ++c) {
          s.shape.corner[c] = at(t[e + c], Darker(t[e + c].colour));
          s.nearness[c] = t[e + c].nearness;
        }
      }
  }
  TVectorPicture picture;
  picture.width = shape.width;
  picture.height = shape.height;
  if (exactHiding) {
    picture.shapes = ExactOrder(shapes, shape.width, shape.height);
  } else {
    picture.shapes.reserve(shapes.size());
    for (const TDepthShape& s : shapes) picture.shapes.push_back(s.shape);
  }
  for (TShape& s : picture.shapes) {
    if (s.kind == TShape::Kind::Line)
      OutlineLine(s, s.corner[0], s.corner[1]);
    else
      OutlineTriangle(s);
  }
  return picture;
}

}  // namespace vectorfile
