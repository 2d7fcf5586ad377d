// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/KeptWindow.h"

#include "numeric/Checked.h"

namespace scene {

using numeric::Extended;

geometry::TPlaneWindow KeptWindow(double X1, double X2, double Y1, std::int32_t oldWidth,
                                 std::int32_t oldHeight, std::int32_t newWidth,
                                 std::int32_t newHeight) {
  // Half the window's sides as it was shown, and its centre.
  const Extended across = (static_cast<Extended>(X2) - X1) / 2;
  const Extended up = across * oldHeight / oldWidth;
  const Extended u = X1 + across, v = Y1 + up;
  // The side whose share of the picture shrank keeps its length.
  const bool wider = static_cast<Extended>(newWidth) * oldHeight >=
                     static_cast<Extended>(oldWidth) * newHeight;
  const Extended newAcross = wider ? up * newWidth / newHeight : across;
  const Extended newUp = wider ? up : across * newHeight / newWidth;
  geometry::TPlaneWindow window;
  window.X1 = numeric::StoreDouble(u - newAcross);
  window.X2 = numeric::StoreDouble(u + newAcross);
  window.Y1 = numeric::StoreDouble(v - newUp);
  // y to's rule on the edges before they are rounded.
  window.Y2 = numeric::StoreDouble(v + newUp);
  return window;
}

}  // namespace scene
