// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ViewFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/View.h"
#include "numeric/Checked.h"
#include "numeric/NumberRule.h"
#include "render/BoxFrame.h"
#include "scene/KeptWindow.h"
#include "scene/UpperY.h"

namespace render {

using numeric::RoundTripText;
using scene::ComputeY2;
using scene::KeptWindow;
using scene::TPanelTexts;
namespace field = scene::field;

using geometry::TPoint3D;
using numeric::Extended;

namespace {

// The corners of the cells the grid paints.
std::vector<TPoint3D> PaintedCorners(const TFacetGrid& facets, std::int32_t I, std::int32_t J) {
  std::vector<TPoint3D> corners;
  for (std::int32_t i = 1; i <= I - 2; ++i)
    for (std::int32_t j = 1; j <= J - 2; ++j)
      if (!facets[i][j].Missing) corners.insert(corners.end(), facets[i][j].Corner,
                                                facets[i][j].Corner + 4);
  return corners;
}

// The sphere through the corners of the points' box.
struct TSphere {
  Extended x, y, z, radius;
};

TSphere BoundingSphere(const std::vector<TPoint3D>& points) {
  const auto span = [&](double TPoint3D::*axis) {
    const auto [low, high] = std::minmax_element(
        points.begin(), points.end(),
        [axis](const TPoint3D& a, const TPoint3D& b) { return a.*axis < b.*axis; });
    return std::pair<Extended, Extended>{(*low).*axis, (*high).*axis};
  };
  const auto [x0, x1] = span(&TPoint3D::x);
  const auto [y0, y1] = span(&TPoint3D::y);
  const auto [z0, z1] = span(&TPoint3D::z);
  const Extended dx = x1 - x0, dy = y1 - y0, dz = z1 - z0;
  return {(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2, std::sqrt(dx * dx + dy * dy + dz * dz) / 2};
}

// Whether the eye sees every point from outside their bounding sphere.
bool SeesAllFromOutside(const geometry::TView& view, const std::vector<TPoint3D>& points,
                        const TSphere& sphere) {
  const Extended dx = view.Eye.x - sphere.x, dy = view.Eye.y - sphere.y, dz = view.Eye.z - sphere.z;
  if (std::sqrt(dx * dx + dy * dy + dz * dz) <= sphere.radius) return false;
  return std::none_of(points.begin(), points.end(),
                      [&view](const TPoint3D& p) { return geometry::BehindEye(view, p); });
}

}  // namespace

std::optional<TFitView> FitView(const TFacetGrid& facets, std::int32_t I, std::int32_t J,
                                double Alfa, double Beta, double Dist, int width, int height,
                                TFitRoom room) {
  std::vector<TPoint3D> corners = PaintedCorners(facets, I, J);
  if (corners.empty() || width <= 0 || height <= 0) return std::nullopt;
  if (room.box)
    if (const std::optional<TBox> box = GridBox(facets, I, J))
      for (int k = 0; k < 8; ++k)
        corners.push_back({k & 1 ? box->high.x : box->low.x, k & 2 ? box->high.y : box->low.y,
                           k & 4 ? box->high.z : box->low.z});
  const double fill = room.box ? kFitFrameFill : kFitFill;
  // The share of the width the surface is fitted into, at its left.
  const double share = room.bar ? 1 - kFitBarShare : 1;
  try {
    // 1. The eye, moved back where it is among the surface or before part
    // of it.
    TFitView fit;
    geometry::TView view;
    geometry::SetView(view, Alfa, Beta, Dist);
    const TSphere sphere = BoundingSphere(corners);
    if (!SeesAllFromOutside(view, corners, sphere)) {
      const TPoint3D n = view.Normal;
      const Extended depth = n.x * sphere.x + n.y * sphere.y + n.z * sphere.z;
      fit.Dist = numeric::StoreDouble(kFitEyeRadii * sphere.radius + std::max<Extended>(depth, 0));
      geometry::SetView(view, Alfa, Beta, *fit.Dist);
      if (!SeesAllFromOutside(view, corners, sphere)) return std::nullopt;
    }

    // 2. The box of the corners on the view plane.
    Extended uLow = std::numeric_limits<Extended>::infinity(), uHigh = -uLow;
    Extended vLow = uLow, vHigh = -uLow;
    for (const TPoint3D& corner : corners) {
      const geometry::TPlanePoint p =
          geometry::ProjectPoint(view, geometry::CentralProject(view, corner));
      uLow = std::min<Extended>(uLow, p.u);
      uHigh = std::max<Extended>(uHigh, p.u);
      vLow = std::min<Extended>(vLow, p.v);
      vHigh = std::max<Extended>(vHigh, p.v);
    }

    // 3. The window around it, its side that limits the box given the
    // margin, the other following the picture's shape.
    const Extended du = uHigh - uLow, dv = vHigh - vLow;
    const Extended fitted = width * static_cast<Extended>(share);  // 1 * width: no bar
    const Extended inFitted = du * height >= dv * fitted ? du / fill : dv / fill * fitted / height;
    // Without the bar the sums are the plain fit's, figure for figure, so
    // that its scenes stay as they were.
    const Extended across = room.bar ? inFitted * width / fitted : inFitted;
    const Extended up = across * height / width;
    if (!(across > 0) || !std::isfinite(static_cast<double>(across))) return std::nullopt;
    fit.X1 = numeric::StoreDouble((uLow + uHigh) / 2 - inFitted / 2);
    fit.X2 = numeric::StoreDouble(room.bar ? (uLow + uHigh) / 2 - inFitted / 2 + across
                                           : (uLow + uHigh) / 2 + across / 2);
    fit.Y1 = numeric::StoreDouble((vLow + vHigh) / 2 - up / 2);
    if (!(fit.X2 > fit.X1)) return std::nullopt;  // too narrow for Doubles to tell
    return fit;
  } catch (const numeric::FloatFaultError&) {
    return std::nullopt;
  }
}

bool TypeFit(const TFitView& fit, int width, int height, TPanelTexts& texts) {
  using namespace field;
  TPanelTexts typed = texts;
  typed[EditX1] = RoundTripText(fit.X1);
  typed[EditX2] = RoundTripText(fit.X2);
  typed[EditY1] = RoundTripText(fit.Y1);
  geometry::TPlaneWindow window;
  try {
    if (!ComputeY2(window, typed[EditX1], typed[EditX2], typed[EditY1], width, height))
      return false;
  } catch (const numeric::FloatFaultError&) {
    return false;
  }
  typed[EditY2] = RoundTripText(window.Y2);
  if (fit.Dist) typed[EditD] = RoundTripText(*fit.Dist);
  texts = typed;
  return true;
}

}  // namespace render
