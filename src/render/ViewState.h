// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view state of a Start run: the view itself, the light, the window of
// the view plane, the parameter ranges and steps, and the values of the
// formula variables. The view window holds one for the life of the
// program; the command line holds its own.

#include "formula/Formula.h"
#include "geometry/View.h"

namespace render {

struct TViewState : geometry::TView, geometry::TPlaneWindow {
  double AlfaLight = 0, BetaLight = 0;  // degrees
  geometry::TPoint3D Light;                       // unit vector toward the light
  bool SoftLight = false;               // intensities with an ambient part, either side lit
  // Parameter ranges and steps; R and S are the current grid point.
  double R = 0, R1 = 0, R2 = 0, DR = 0;
  double S = 0, S1 = 0, S2 = 0, DS = 0;
  // The other formula variables: K, N and T are the run's parameters; no
  // run sets X, Y and Z, so they read as 0.
  double VarX = 0, VarY = 0, VarZ = 0, VarK = 0, VarT = 0, VarN = 0;

  formula::TVariables Variables() const { return {R, S, VarX, VarY, VarZ, VarK, VarT, VarN}; }
};

}  // namespace render
