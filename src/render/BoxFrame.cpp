// SPDX-License-Identifier: GPL-3.0-or-later
// The box and the axes: model points projected as the surface's corners
// are, without rounding to pixels, and lines and labels in those pixels.

#include "render/BoxFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/Ticks.h"

namespace render {

using geometry::TPoint3D;
using geometry::TView;

namespace {

double& At(TPoint3D& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }
double At(const TPoint3D& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

constexpr const char* kAxisNames[3] = {"x", "y", "z"};

// The width of a digit of DejaVu Sans, of its size: a number's width is at
// most this a character (a point or a sign takes less or about as much).
constexpr double kDigitWidth = 0.64;

struct TPixel {
  double x = 0, y = 0, near = 0;  // near: the reciprocal depth
};

// Where a model point falls on the picture; none behind the eye or so far
// off the picture that no line to it is worth drawing.
std::optional<TPixel> Pixel(const TView& view, TPoint3D p) {
  if (geometry::BehindEye(view, p)) return std::nullopt;
  const geometry::TPlanePoint q = geometry::ProjectPoint(view, geometry::CentralProject(view, p));
  const TPixel pixel{view.ScaleX * q.u + view.OffsetX, view.OffsetY - view.ScaleY * q.v,
                     1 / std::fabs((p.x - view.Eye.x) * view.Normal.x +
                                   (p.y - view.Eye.y) * view.Normal.y +
                                   (p.z - view.Eye.z) * view.Normal.z)};
  constexpr double kFar = 1e6;
  if (!(std::fabs(pixel.x) < kFar && std::fabs(pixel.y) < kFar)) return std::nullopt;
  return pixel;
}

void AddLine(TFrameDrawing& drawing, TPixel a, TPixel b, bool exact) {
  drawing.lines.push_back({a.x, a.y, b.x, b.y, kFrameInk, exact, a.near, b.near});
}

// A point of the box's edge e at `t` along its axis (the others at their
// sides).
TPoint3D EdgePoint(const TBox& box, int e, double t) {
  const int axis = e / 4, b = (axis + 1) % 3, c = (axis + 2) % 3;
  TPoint3D p;
  At(p, axis) = t;
  At(p, b) = (e & 1) ? At(box.high, b) : At(box.low, b);
  At(p, c) = (e & 2) ? At(box.high, c) : At(box.low, c);
  return p;
}

// Whether the box's face at the low or high side of `axis` is turned
// toward the eye.
bool FaceShown(const TView& view, const TBox& box, int axis, bool high) {
  return high ? At(view.Eye, axis) > At(box.high, axis) : At(view.Eye, axis) < At(box.low, axis);
}

// Text labels sit beside a point, turned away along `(dx, dy)`: the side
// of the text nearest the point faces it.
TFrameLabel LabelAt(std::string text, double x, double y, double dx, double dy, double size) {
  TFrameLabel label{std::move(text), x, y, TFrameLabel::Across::Centre,
                    TFrameLabel::Upright::Middle, size};
  if (dx > 0.38) label.across = TFrameLabel::Across::Left;
  if (dx < -0.38) label.across = TFrameLabel::Across::Right;
  if (dy > 0.38) label.upright = TFrameLabel::Upright::Top;
  if (dy < -0.38) label.upright = TFrameLabel::Upright::Bottom;
  return label;
}

// Ticks along the model segment from `from` to `to` (on `axis`), each a
// short line on the picture along (dx, dy), a unit vector, with its
// number beyond it unless it would overlap the last number set (where the
// edge is seen end on) and, when `named`, the axis's name beyond the
// middle. Axes through the origin leave their 0 unnumbered, where they
// meet.
struct TTickSide {
  double dx = 0, dy = 0;
  bool named = false, numberedZero = true;
  bool exact = false;  // ticks and numbers tested against the surface's depths
};
void AddTicks(const TView& view, TPoint3D from, TPoint3D to, int axis, TTickSide side, int width,
              int height, TFrameDrawing& drawing) {
  const double dx = side.dx, dy = side.dy;
  const double size = FrameTextSize(width, height);
  const double tick = 0.5 * size;
  double widest = 0;
  std::optional<TFrameLabel> last;
  for (const TTick& t : RoundTicks(At(from, axis), At(to, axis))) {
    TPoint3D p = from;
    At(p, axis) = t.value;
    const std::optional<TPixel> at = Pixel(view, p);
    if (!at) continue;
    drawing.lines.push_back({at->x, at->y, at->x + dx * tick, at->y + dy * tick, kFrameInk,
                             side.exact, at->near, at->near});
    if (t.value == 0 && !side.numberedZero) continue;
    TFrameLabel label =
        LabelAt(t.label, at->x + dx * 1.6 * tick, at->y + dy * 1.6 * tick, dx, dy, size);
    if (side.exact) {
      label.depthTested = true;
      label.atX = at->x, label.atY = at->y, label.near = at->near;
    }
    // The numbers of one edge share their anchor: two overlap when their
    // anchors are nearer than their widths' mean across and a line's height.
    if (last && std::fabs(label.x - last->x) <
                    kDigitWidth * size * double(label.text.size() + last->text.size()) / 2 &&
        std::fabs(label.y - last->y) < size)
      continue;
    drawing.labels.push_back(label);
    last = label;
    widest = std::max(widest, kDigitWidth * size * static_cast<double>(t.label.size()));
  }
  TPoint3D place = from;
  At(place, axis) = (At(from, axis) + At(to, axis)) / 2;
  const std::optional<TPixel> at = Pixel(view, place);
  if (!side.named || !at) return;
  // Beyond the widest number, across its width or its height.
  const double beyond = 2 * tick + std::fabs(dx) * widest + std::fabs(dy) * size + 0.6 * size;
  drawing.labels.push_back(
      LabelAt(kAxisNames[axis], at->x + dx * beyond, at->y + dy * beyond, dx, dy, 1.2 * size));
}

// The unit vector from (x0, y0) to (x1, y1); (0, 1) where they meet.
void Toward(double x0, double y0, double x1, double y1, double& dx, double& dy) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  if (!(length > 1e-9)) {
    dx = 0, dy = 1;
    return;
  }
  dx = (x1 - x0) / length, dy = (y1 - y0) / length;
}

}  // namespace

std::optional<TBox> GridBox(const TFacetGrid& facets, std::int32_t I, std::int32_t J) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  TBox box{{kInf, kInf, kInf}, {-kInf, -kInf, -kInf}};
  bool any = false;
  for (std::int32_t i = 1; i <= I - 2; ++i)
    for (std::int32_t j = 1; j <= J - 2; ++j) {
      if (facets[i][j].Missing) continue;
      for (const TPoint3D& p : facets[i][j].Corner) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        any = true;
        for (int a = 0; a < 3; ++a) {
          At(box.low, a) = std::min(At(box.low, a), At(p, a));
          At(box.high, a) = std::max(At(box.high, a), At(p, a));
        }
      }
    }
  if (!any) return std::nullopt;
  return box;
}

std::array<bool, kBoxEdges> BoxEdgesShown(const TView& view, const TBox& box) {
  std::array<bool, kBoxEdges> shown{};
  for (int e = 0; e < kBoxEdges; ++e) {
    const int axis = e / 4;
    shown[e] = FaceShown(view, box, (axis + 1) % 3, e & 1) ||
               FaceShown(view, box, (axis + 2) % 3, e & 2);
  }
  return shown;
}

void AddBox(const TView& view, const TBox& box, bool exact, int width, int height,
            TFrameDrawing& drawing) {
  drawing.lineWidth = FrameLineWidth(width, height);
  const std::array<bool, kBoxEdges> shown = BoxEdgesShown(view, box);
  // 1. The edges.
  for (int e = 0; e < kBoxEdges; ++e) {
    const int axis = e / 4;
    const std::optional<TPixel> a = Pixel(view, EdgePoint(box, e, At(box.low, axis)));
    const std::optional<TPixel> b = Pixel(view, EdgePoint(box, e, At(box.high, axis)));
    if (a && b && (exact || shown[e])) AddLine(drawing, *a, *b, exact);
  }
  // 2. The box's middle on the picture, which the numbers turn away from.
  const std::optional<TPixel> middle =
      Pixel(view, {(box.low.x + box.high.x) / 2, (box.low.y + box.high.y) / 2,
                   (box.low.z + box.high.z) / 2});
  if (!middle) return;
  // 3. For each axis, an edge of the outline (one face shown, one not): the
  // lowest on the picture for x and y, the leftmost for z.
  for (int axis = 0; axis < 3; ++axis) {
    int best = -1;
    double bestAt = 0, bestX = 0, bestY = 0;
    for (int e = 4 * axis; e < 4 * axis + 4; ++e) {
      const bool one = FaceShown(view, box, (axis + 1) % 3, e & 1);
      const bool other = FaceShown(view, box, (axis + 2) % 3, e & 2);
      if (one == other) continue;
      const double t = (At(box.low, axis) + At(box.high, axis)) / 2;
      const std::optional<TPixel> at = Pixel(view, EdgePoint(box, e, t));
      if (!at) continue;
      const double key = axis == 2 ? -at->x : at->y;
      if (best < 0 || key > bestAt) best = e, bestAt = key, bestX = at->x, bestY = at->y;
    }
    if (best < 0) continue;
    double dx = 0, dy = 0;
    Toward(middle->x, middle->y, bestX, bestY, dx, dy);
    AddTicks(view, EdgePoint(box, best, At(box.low, axis)),
             EdgePoint(box, best, At(box.high, axis)), axis, {dx, dy, true, true}, width, height,
             drawing);
  }
}

void AddAxes(const TView& view, const TBox& box, bool exact, int width, int height,
             TFrameDrawing& drawing) {
  drawing.lineWidth = FrameLineWidth(width, height);
  const double size = FrameTextSize(width, height);
  for (int axis = 0; axis < 3; ++axis) {
    TPoint3D from, to;
    At(from, axis) = std::min(At(box.low, axis), 0.0);
    At(to, axis) = std::max(At(box.high, axis), 0.0);
    if (At(from, axis) == At(to, axis)) continue;
    const std::optional<TPixel> a = Pixel(view, from), b = Pixel(view, to);
    if (!a || !b) continue;
    AddLine(drawing, *a, *b, exact);
    // The ticks stand across the axis on the picture, below it or, for an
    // upright axis, to its left.
    double dx = 0, dy = 0;
    Toward(a->x, a->y, b->x, b->y, dx, dy);
    double across = -dy, down = dx;
    if (down < 0 || (std::fabs(down) < 0.3 && across > 0)) across = -across, down = -down;
    AddTicks(view, from, to, axis, {across, down, false, false, exact}, width, height, drawing);
    // The name beyond the positive end, along the axis.
    drawing.labels.push_back(LabelAt(kAxisNames[axis], b->x + dx * 0.8 * size,
                                     b->y + dy * 0.8 * size, dx, dy, 1.2 * size));
  }
}

}  // namespace render
