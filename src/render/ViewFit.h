// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fit: the window of the view plane that frames what a run painted, worked
// out from the grid it sampled, so that nothing is evaluated again. The
// view angles, the light and the formulas stay; where the eye sits among
// the surface, or part of the surface lies behind it, the eye moves back.

#include <cstdint>
#include <optional>

#include "render/Facets.h"
#include "render/StartRun.h"
#include "scene/DrawOptions.h"
#include "scene/Fields.h"

namespace render {

// The painted surface spans this share of the picture's side that limits
// it: a margin of 5 % at each end.
inline constexpr double kFitFill = 0.9;
// Where the eye must move, it goes this many radii of the surface's
// bounding sphere beyond the sphere's centre.
inline constexpr double kFitEyeRadii = 3;

// The room a fit leaves for the frame: with the box or the axes, the box's
// corners are framed too and fill less, for the numbers and names around
// them; with the colour bar, a share of the picture's width at its right
// is left to it.
struct TFitRoom {
  bool box = false;
  bool bar = false;
};
inline constexpr double kFitFrameFill = 0.7;
inline constexpr double kFitBarShare = 0.2;

// The room the options' frame needs.
inline TFitRoom FitRoomOf(const scene::TDrawOptions& options) {
  return {options.axes != scene::TDrawOptions::Axes::None,
          options.colouring != scene::TDrawOptions::Colouring::System};
}

struct TFitView {
  double X1 = 0, X2 = 0, Y1 = 0;
  // Set when the eye had to move: the new Center Dist.
  std::optional<double> Dist;
};

// Whether the run sampled its whole grid, which a fit works from: it
// painted, or a fault stopped it while painting (a corner projected beyond
// the picture's reach, say).
inline bool GridSampled(const TRunOutcome& run) {
  return run.end == TRunOutcome::End::Painted || run.stage == TRunStage::Painting;
}

// The fit of the cells an I x J grid paints (rows 1 to I - 2, columns 1 to
// J - 2, those not missing), seen at the angles Alfa and Beta from Dist,
// for a picture of width x height. The corners' box gives a bounding
// sphere, centre c and radius rho; when the eye lies inside it or a corner
// lies behind the eye, Dist becomes 3 rho + max(N . c, 0), N the unit
// vector toward the eye: the eye is then at least 3 rho from c and every
// corner before it. The window is centred on the box of the corners'
// projections and its side that limits them is that side's length over
// kFitFill. Nothing when no cell is painted, all corners project to one
// point, or a projection faults. `room` leaves room for the frame.
std::optional<TFitView> FitView(const TFacetGrid& facets, std::int32_t I, std::int32_t J,
                                double Alfa, double Beta, double Dist, int width, int height,
                                TFitRoom room = {});

// The panel's texts with the fit typed in: x from, x to, y from, y to by
// its rule for the picture, and Center Dist when the fit moved the eye.
// Each is written with every digit that tells its Double, y to too: its
// two decimals would lose the window of a small surface. False, texts
// unchanged, when y to's rule faults.
bool TypeFit(const TFitView& fit, int width, int height, scene::TPanelTexts& texts);

}  // namespace render
