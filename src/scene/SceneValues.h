// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers of a scene: the panel's number edits and the parameters as
// ReadControls (scene/ReadControls.h) reads them, the values a Start run
// takes. The panel and the command line keep the texts the user sees; a run
// sees only these.

#include <cstdint>

namespace scene {

struct TSceneValues {
  // The window of the view plane and the parameter ranges, narrowed to 40
  // significant bits.
  double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
  double R1 = 0, R2 = 0, S1 = 0, S2 = 0;
  // The segments: narrowed, then truncated toward zero.
  std::int32_t SegmR = 0, SegmS = 0;
  // The angles, in degrees, and the eye's distance, as read.
  double Alfa = 0, Beta = 0, AlfaLight = 0, BetaLight = 0, Dist = 0;
  // K, N and T, as read.
  double VarK = 0, VarN = 0, VarT = 0;
};

}  // namespace scene
