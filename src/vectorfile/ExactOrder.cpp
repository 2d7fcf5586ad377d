// SPDX-License-Identifier: GPL-3.0-or-later
// Exact order in three steps:
//  1. Each shape is placed in (x, y, w) space, x and y its pixels and w its
//     reciprocal depth (scaled to the picture's size). A perspective view
//     maps planes to planes there, and every line of sight becomes a line
//     along w, nearer as w grows: who hides whom is a matter of comparing w.
//  2. Every two shapes that overlap on the picture (found through a grid of
//     tiles) are compared where they overlap, w being affine across each:
//     the one behind must be painted first. That gives a graph; its rings
//     (strongly connected parts) are where no order of whole shapes is right.
//  3. The graph's parts are painted in an order that keeps each edge, the
//     painting's own order where the edges leave a choice. A ring is split
//     by the plane of one of its triangles, a node of a BSP tree; the far
//     side is ordered again from step 2, then the plane's own pieces are
//     painted, then the near side ordered again. Most rings come apart
//     after a few planes, so few triangles are cut.

#include "vectorfile/ExactOrder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <utility>

namespace vectorfile {
namespace {

struct TPoint {
  double x, y, w;
  double rgb[3];  // the colour there, unrounded
};

TPoint Between(const TPoint& a, const TPoint& b, double t) {
  TPoint p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.w + t * (b.w - a.w), {}};
  for (int k = 0; k < 3; ++k) p.rgb[k] = a.rgb[k] + t * (b.rgb[k] - a.rgb[k]);
  return p;
}

// A triangle (three points) or a line (two), and the place in the
// painting's order of the shape it is or is a piece of.
struct TItem {
  int points = 3;
  TPoint p[3];
  std::size_t order = 0;
  bool Line() const { return points == 2; }
};

// Twice the signed area of the triangle's picture.
double Area(const TItem& t) {
  return (t.p[1].x - t.p[0].x) * (t.p[2].y - t.p[0].y) -
         (t.p[2].x - t.p[0].x) * (t.p[1].y - t.p[0].y);
}

// What the picture shows no difference in: a millionth of a pixel, and as
// a depth a millionth of the depths' spread.
constexpr double kTiny = 1e-6;

// ---- Step 1: the shapes in (x, y, w) ----

std::vector<TItem> ItemsOf(const std::vector<TDepthShape>& shapes, int width, int height) {
  double lo = HUGE_VAL, hi = -HUGE_VAL;
  for (const TDepthShape& s : shapes)
    for (int c = 0; c < (s.shape.kind == TShape::Kind::Line ? 2 : 3); ++c) {
      lo = std::min(lo, s.nearness[c]);
      hi = std::max(hi, s.nearness[c]);
    }
  // Scaled so depths spread as far as the picture: the planes' figures
  // then weigh all three directions alike.
  const double scale = hi > lo ? std::max(width, height) / (hi - lo) : 1;
  std::vector<TItem> items(shapes.size());
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    const TDepthShape& s = shapes[k];
    TItem& item = items[k];
    item.points = s.shape.kind == TShape::Kind::Line ? 2 : 3;
    item.order = k;
    for (int c = 0; c < item.points; ++c) {
      const TCorner& corner = s.shape.corner[c];
      item.p[c] = {corner.x, corner.y, (s.nearness[c] - lo) * scale,
                   {double(corner.colour.red), double(corner.colour.green),
                    double(corner.colour.blue)}};
    }
  }
  return items;
}

// ---- Step 2: who must come before whom ----

// w across a triangle's plane as a function of the picture's x and y.
struct TDepthFunction {
  double a = 0, b = 0, c = 0;
  explicit TDepthFunction(const TItem& t) {
    const TPoint &p = t.p[0], &q = t.p[1], &r = t.p[2];
    const double det = Area(t);
    a = ((q.w - p.w) * (r.y - p.y) - (r.w - p.w) * (q.y - p.y)) / det;
    b = ((r.w - p.w) * (q.x - p.x) - (q.w - p.w) * (r.x - p.x)) / det;
    c = p.w - a * p.x - b * p.y;
  }
  double At(double x, double y) const { return a * x + b * y + c; }
};

struct TXY {
  double x, y;
};

// A convex polygon of a few corners, kept without allocating: the pairs of
// shapes compared are many. Each of a triangle's three edges that clips it
// adds a corner at most, to the three of a triangle.
struct TPolygon {
  std::array<TXY, 8> corner;
  std::size_t size = 0;
  const TXY* begin() const { return corner.data(); }
  const TXY* end() const { return corner.data() + size; }
};

// The part of a convex polygon on the inner side of the triangle's edges.
TPolygon ClippedTo(TPolygon polygon, const TItem& t) {
  const double turn = Area(t) > 0 ? 1 : -1;
  for (int e = 0; e < 3 && polygon.size > 0; ++e) {
    const TPoint &a = t.p[e], &b = t.p[(e + 1) % 3];
    const auto inside = [&](TXY p) {
      return turn * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x));
    };
    TPolygon kept;
    for (std::size_t k = 0; k < polygon.size; ++k) {
      const TXY p = polygon.corner[k], q = polygon.corner[(k + 1) % polygon.size];
      const double sp = inside(p), sq = inside(q);
      if (sp >= 0) kept.corner[kept.size++] = p;
      if ((sp >= 0) != (sq >= 0)) {
        const double t0 = sp / (sp - sq);
        kept.corner[kept.size++] = {p.x + t0 * (q.x - p.x), p.y + t0 * (q.y - p.y)};
      }
    }
    polygon = kept;
  }
  return polygon;
}

double PolygonArea(const TPolygon& polygon) {
  double twice = 0;
  for (std::size_t k = 0; k < polygon.size; ++k) {
    const TXY p = polygon.corner[k], q = polygon.corner[(k + 1) % polygon.size];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::fabs(twice) / 2;
}

// Where two shapes overlap on the picture, how far the first lies in
// front of the second at most and behind it at most (w being affine on
// each, at the overlap's corners); none where they do not overlap.
struct TDepthGap {
  double front = 0, behind = 0;
};
std::optional<TDepthGap> GapWhereOverlapping(const TItem& a, const TItem& b) {
  if (a.Line() && b.Line()) return std::nullopt;  // lines meet in points at most
  if (a.Line()) {
    const std::optional<TDepthGap> gap = GapWhereOverlapping(b, a);
    if (!gap) return std::nullopt;
    return TDepthGap{gap->behind, gap->front};
  }
  const TDepthFunction depth(a);
  TDepthGap gap{-HUGE_VAL, -HUGE_VAL};
  const auto widen = [&](double x, double y, double w) {
    gap.front = std::max(gap.front, depth.At(x, y) - w);
    gap.behind = std::max(gap.behind, w - depth.At(x, y));
  };
  if (b.Line()) {
    // The part of the line inside the triangle, in terms of its length.
    const TPolygon part = ClippedTo({{{{b.p[0].x, b.p[0].y}, {b.p[1].x, b.p[1].y}}}, 2}, a);
    const double length = std::hypot(b.p[1].x - b.p[0].x, b.p[1].y - b.p[0].y);
    if (part.size < 2 || length == 0) return std::nullopt;
    double tMin = HUGE_VAL, tMax = -HUGE_VAL;
    for (const TXY& p : part) {
      const double t = std::hypot(p.x - b.p[0].x, p.y - b.p[0].y) / length;
      tMin = std::min(tMin, t);
      tMax = std::max(tMax, t);
    }
    if ((tMax - tMin) * length < kTiny) return std::nullopt;
    for (const double t : {tMin, tMax}) {
      const TPoint p = Between(b.p[0], b.p[1], t);
      widen(p.x, p.y, p.w);
    }
    return gap;
  }
  const TPolygon overlap = ClippedTo(
      {{{{b.p[0].x, b.p[0].y}, {b.p[1].x, b.p[1].y}, {b.p[2].x, b.p[2].y}}}, 3}, a);
  if (overlap.size < 3 || PolygonArea(overlap) < kTiny) return std::nullopt;
  const TDepthFunction other(b);
  for (const TXY& p : overlap) widen(p.x, p.y, other.At(p.x, p.y));
  return gap;
}

struct TBox {
  double x0, y0, x1, y1;
};
TBox BoxOf(const TItem& t) {
  TBox box{t.p[0].x, t.p[0].y, t.p[0].x, t.p[0].y};
  for (int c = 1; c < t.points; ++c) {
    box.x0 = std::min(box.x0, t.p[c].x);
    box.y0 = std::min(box.y0, t.p[c].y);
    box.x1 = std::max(box.x1, t.p[c].x);
    box.y1 = std::max(box.y1, t.p[c].y);
  }
  return box;
}

// The edges "paint `from` before `to`", as lists of each shape's successors.
using TGraph = std::vector<std::vector<std::uint32_t>>;

TGraph BeforeGraph(const std::vector<TItem>& items, double depthTie) {
  const std::size_t n = items.size();
  TGraph after(n);
  TBox extent{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (const TItem& item : items) {
    const TBox box = BoxOf(item);
    extent = {std::min(extent.x0, box.x0), std::min(extent.y0, box.y0),
              std::max(extent.x1, box.x1), std::max(extent.y1, box.y1)};
  }
  if (n < 2) return after;
  // Tiles about big enough for a few shapes each over the part of the
  // picture they cover, and no more tiles than shapes.
  const double width = extent.x1 - extent.x0, height = extent.y1 - extent.y0;
  const double tile = std::max({std::sqrt(8.0 * width * height / double(n)),
                                std::sqrt(width * height / double(n)), width / double(n),
                                height / double(n), kTiny});
  const int columns = int(std::min(double(n), std::floor(width / tile))) + 1;
  const int rows = int(std::min(double(n), std::floor(height / tile))) + 1;
  const auto column = [&](double x) {
    return std::clamp(int(std::floor((x - extent.x0) / tile)), 0, columns - 1);
  };
  const auto row = [&](double y) {
    return std::clamp(int(std::floor((y - extent.y0) / tile)), 0, rows - 1);
  };
  std::vector<TBox> boxes(n);
  std::vector<std::vector<std::uint32_t>> tiles(std::size_t(columns) * rows);
  for (std::size_t k = 0; k < n; ++k) {
    if (!items[k].Line() && std::fabs(Area(items[k])) < kTiny) continue;  // covers no area
    boxes[k] = BoxOf(items[k]);
    for (int r = row(boxes[k].y0); r <= row(boxes[k].y1); ++r)
      for (int c = column(boxes[k].x0); c <= column(boxes[k].x1); ++c)
        tiles[std::size_t(r) * columns + c].push_back(std::uint32_t(k));
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const std::vector<std::uint32_t>& here = tiles[std::size_t(r) * columns + c];
      for (std::size_t i = 0; i < here.size(); ++i)
        for (std::size_t j = i + 1; j < here.size(); ++j) {
          const std::uint32_t a = here[i], b = here[j];  // a before b in the painting
          const TBox &p = boxes[a], &q = boxes[b];
          if (p.x0 >= q.x1 || q.x0 >= p.x1 || p.y0 >= q.y1 || q.y0 >= p.y1) continue;
          // Each pair once: in the tile of its boxes' common corner.
          if (column(std::max(p.x0, q.x0)) != c || row(std::max(p.y0, q.y0)) != r) continue;
          const std::optional<TDepthGap> gap = GapWhereOverlapping(items[a], items[b]);
          if (!gap) continue;
          if (gap->front > depthTie) after[b].push_back(a);  // a in front somewhere
          if (gap->behind > depthTie) after[a].push_back(b);
        }
    }
  return after;
}

// The graph's strongly connected parts (Tarjan's, with a stack of its own
// rather than the call stack): each shape's part.
std::vector<std::uint32_t> StrongParts(const TGraph& after, std::uint32_t& parts) {
  const std::size_t n = after.size();
  constexpr std::uint32_t kUnseen = UINT32_MAX;
  std::vector<std::uint32_t> index(n, kUnseen), low(n), part(n, kUnseen), held;
  std::vector<std::pair<std::uint32_t, std::size_t>> walk;  // shape, next edge
  std::uint32_t next = 0;
  parts = 0;
  for (std::uint32_t start = 0; start < n; ++start) {
    if (index[start] != kUnseen) continue;
    walk.push_back({start, 0});
    index[start] = low[start] = next++;
    held.push_back(start);
    while (!walk.empty()) {
      auto& [v, e] = walk.back();
      if (e < after[v].size()) {
        const std::uint32_t w = after[v][e++];
        if (index[w] == kUnseen) {
          index[w] = low[w] = next++;
          held.push_back(w);
          walk.push_back({w, 0});
        } else if (part[w] == kUnseen) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      const std::uint32_t done = v;
      walk.pop_back();
      if (!walk.empty()) low[walk.back().first] = std::min(low[walk.back().first], low[done]);
      if (low[done] != index[done]) continue;
      std::uint32_t w;
      do {
        w = held.back();
        held.pop_back();
        part[w] = parts;
      } while (w != done);
      ++parts;
    }
  }
  return part;
}

// ---- Step 3: the BSP tree over a ring ----

struct TPlane {
  double nx, ny, nw, d;
  double Side(const TPoint& p) const { return nx * p.x + ny * p.y + nw * p.w - d; }
};

std::optional<TPlane> PlaneOf(const TItem& t) {
  const TPoint &p = t.p[0], &q = t.p[1], &r = t.p[2];
  const double ux = q.x - p.x, uy = q.y - p.y, uw = q.w - p.w;
  const double vx = r.x - p.x, vy = r.y - p.y, vw = r.w - p.w;
  double nx = uy * vw - uw * vy, ny = uw * vx - ux * vw, nw = ux * vy - uy * vx;
  const double length = std::sqrt(nx * nx + ny * ny + nw * nw);
  if (!(length > kTiny)) return std::nullopt;
  nx /= length;
  ny /= length;
  nw /= length;
  return TPlane{nx, ny, nw, nx * p.x + ny * p.y + nw * p.w};
}

// Splits a triangle or line that crosses the plane into its pieces on the
// plane's positive and negative sides.
void Split(const TItem& item, const TPlane& plane, std::vector<TItem>& positive,
           std::vector<TItem>& negative) {
  std::vector<TPoint> plus, minus;
  for (int k = 0; k < item.points; ++k) {
    const TPoint &p = item.p[k], &q = item.p[(k + 1) % item.points];
    const double sp = plane.Side(p), sq = plane.Side(q);
    if (sp >= 0) plus.push_back(p);
    if (sp <= 0) minus.push_back(p);
    if (item.Line() && k == 1) break;  // a line's end closes nothing
    if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0)) {
      const TPoint cut = Between(p, q, sp / (sp - sq));
      plus.push_back(cut);
      minus.push_back(cut);
    }
  }
  const auto pieces = [&item](const std::vector<TPoint>& polygon, std::vector<TItem>& into) {
    TItem piece = item;
    if (item.Line()) {
      if (polygon.size() < 2) return;
      piece.p[0] = polygon.front();
      piece.p[1] = polygon.back();
      into.push_back(piece);
      return;
    }
    for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {  // a fan over the piece
      piece.p[0] = polygon[0];
      piece.p[1] = polygon[k];
      piece.p[2] = polygon[k + 1];
      into.push_back(piece);
    }
  };
  pieces(plus, positive);
  pieces(minus, negative);
}

// Of the ring's triangles, a few spread through it, the one whose plane
// best cuts few of the others and leaves about as many on either side (a
// cut weighing as much as eight more on one side): the tree's next split.
// Balanced sides keep the tree shallow, and each side's ordering again
// cheap.
std::optional<std::pair<std::size_t, TPlane>> Splitter(const std::vector<TItem>& ring,
                                                       double planeTie) {
  constexpr std::size_t kCandidates = 8, kCutWeight = 8;
  std::optional<std::pair<std::size_t, TPlane>> best;
  std::size_t fewest = SIZE_MAX;
  const std::size_t step = std::max<std::size_t>(1, ring.size() / kCandidates);
  for (std::size_t k = 0; k < ring.size(); k += step) {
    std::size_t at = k;
    while (at < ring.size() && (ring[at].Line() || !PlaneOf(ring[at]))) ++at;
    if (at == ring.size()) break;
    const TPlane plane = *PlaneOf(ring[at]);
    std::size_t cuts = 0, aboveOnly = 0, belowOnly = 0;
    for (const TItem& item : ring) {
      bool above = false, below = false;
      for (int c = 0; c < item.points; ++c) {
        const double side = plane.Side(item.p[c]);
        above = above || side > planeTie;
        below = below || side < -planeTie;
      }
      cuts += above && below;
      aboveOnly += above && !below;
      belowOnly += below && !above;
    }
    const std::size_t score = kCutWeight * cuts + std::max(aboveOnly, belowOnly) -
                              std::min(aboveOnly, belowOnly);
    if (score < fewest) {
      fewest = score;
      best = {at, plane};
    }
    k = at;
  }
  return best;
}

// The items, in the painting's order, put in exact order into `out`: the
// parts of their graph in an order that keeps its edges (the painting's
// where there is a choice), and each ring split by a plane of the BSP tree
// and its two sides ordered again the same way, far side first. Kept on a
// stack of tasks of its own: a tree over a convex surface is as deep as it
// has triangles.
void OrderItems(std::vector<TItem> items, double tie, std::vector<TItem>& out,
                TExactOrderCount& count) {
  struct TTask {
    enum class Do { Order, Split, Paint } what;
    std::vector<TItem> items;
  };
  std::vector<TTask> tasks;
  tasks.push_back({TTask::Do::Order, std::move(items)});
  while (!tasks.empty()) {
    TTask task = std::move(tasks.back());
    tasks.pop_back();
    std::vector<TItem>& list = task.items;
    if (task.what == TTask::Do::Paint) {
      out.insert(out.end(), list.begin(), list.end());
      continue;
    }
    if (task.what == TTask::Do::Split) {
      const std::optional<std::pair<std::size_t, TPlane>> splitter = Splitter(list, tie);
      if (!splitter) {  // lines alone, or flat triangles: their own order
        out.insert(out.end(), list.begin(), list.end());
        continue;
      }
      const TPlane& plane = splitter->second;
      std::vector<TItem> positive, negative, triangles, lines;
      for (std::size_t k = 0; k < list.size(); ++k) {
        const TItem& item = list[k];
        bool above = false, below = false;
        for (int c = 0; c < item.points; ++c) {
          const double side = plane.Side(item.p[c]);
          above = above || side > tie;
          below = below || side < -tie;
        }
        if (k == splitter->first || (!above && !below))
          (item.Line() ? lines : triangles).push_back(item);
        else if (!below)
          positive.push_back(item);
        else if (!above)
          negative.push_back(item);
        else
          Split(item, plane, positive, negative);
      }
      const bool positiveNear = plane.nw >= 0;
      // Pushed last to first.
      tasks.push_back({TTask::Do::Order, std::move(positiveNear ? positive : negative)});
      tasks.push_back({TTask::Do::Paint, std::move(lines)});
      tasks.push_back({TTask::Do::Paint, std::move(triangles)});
      tasks.push_back({TTask::Do::Order, std::move(positiveNear ? negative : positive)});
      continue;
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const TItem& a, const TItem& b) { return a.order < b.order; });
    const TGraph after = BeforeGraph(list, tie);
    std::uint32_t parts = 0;
    const std::vector<std::uint32_t> part = StrongParts(after, parts);
    std::vector<std::vector<std::uint32_t>> members(parts);
    for (std::uint32_t k = 0; k < list.size(); ++k) members[part[k]].push_back(k);
    std::vector<std::vector<std::uint32_t>> partsAfter(parts);
    std::vector<std::uint32_t> waitingFor(parts, 0);
    for (std::uint32_t k = 0; k < list.size(); ++k)
      for (const std::uint32_t later : after[k])
        if (part[later] != part[k]) {
          partsAfter[part[k]].push_back(part[later]);
          ++waitingFor[part[later]];
        }
    // Kahn's order, the part whose first member the painting takes first
    // going first where there is a choice; its tasks pushed last to first.
    using TReady = std::pair<std::uint32_t, std::uint32_t>;  // first member, part
    std::priority_queue<TReady, std::vector<TReady>, std::greater<>> ready;
    for (std::uint32_t p = 0; p < parts; ++p)
      if (waitingFor[p] == 0) ready.push({members[p].front(), p});
    std::vector<TTask> ordered;
    while (!ready.empty()) {
      const std::uint32_t p = ready.top().second;
      ready.pop();
      std::vector<TItem> these;
      for (const std::uint32_t k : members[p]) these.push_back(std::move(list[k]));
      if (these.size() > 1) count.inRings += these.size();
      const bool ring = these.size() > 1;
      if (!ring && !ordered.empty() && ordered.back().what == TTask::Do::Paint)
        ordered.back().items.push_back(std::move(these.front()));
      else
        ordered.push_back({ring ? TTask::Do::Split : TTask::Do::Paint, std::move(these)});
      for (const std::uint32_t later : partsAfter[p])
        if (--waitingFor[later] == 0) ready.push({members[later].front(), later});
    }
    for (auto t = ordered.rbegin(); t != ordered.rend(); ++t) tasks.push_back(std::move(*t));
  }
}

TShape ShapeOf(const TItem& item) {
  TShape s;
  s.kind = item.Line() ? TShape::Kind::Line : TShape::Kind::Triangle;
  for (int c = 0; c < item.points; ++c) {
    std::uint8_t rgb[3];
    for (int k = 0; k < 3; ++k)
      rgb[k] = static_cast<std::uint8_t>(std::lround(std::clamp(item.p[c].rgb[k], 0.0, 255.0)));
    s.corner[c] = {item.p[c].x, item.p[c].y, {rgb[0], rgb[1], rgb[2]}};
  }
  return s;
}

}  // namespace

std::vector<TShape> ExactOrder(const std::vector<TDepthShape>& shapes, int width, int height,
                               TExactOrderCount& count) {
  count = {shapes.size(), 0, 0};
  std::vector<TItem> ordered;
  ordered.reserve(shapes.size());
  OrderItems(ItemsOf(shapes, width, height), kTiny * std::max({width, height, 1}), ordered, count);
  std::vector<TShape> result;
  result.reserve(ordered.size());
  for (const TItem& item : ordered) result.push_back(ShapeOf(item));
  count.returned = result.size();
  return result;
}

std::vector<TShape> ExactOrder(const std::vector<TDepthShape>& shapes, int width, int height) {
  TExactOrderCount count;
  return ExactOrder(shapes, width, height, count);
}

}  // namespace vectorfile
