// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the mouse does to the panel's texts: a drag turns the view, a wheel
// notch zooms the view-plane window. The texts written are short, as a user
// would type them, and a Start run reads them back.

#include <optional>
#include <string>

namespace panel {

// At most two decimals, no trailing zeros: "62.5", "85", "-0.25".
std::string ShortDecimal(double value);
// At most four significant digits, in plain decimal notation: "-6.3",
// "7.778", "1235".
std::string FourDigits(double value);

struct TAngleTexts {
  std::string alfa, beta;
};

// The view angles after a drag of dx pixels to the right and dy down from
// where the drag began at angles `alfa` and `beta` (texts as the panel
// reads them): horizontal angle − dx/2, vertical angle + dy/2 kept within
// −90 … 90 degrees. Nothing when an angle is not a number.
std::optional<TAngleTexts> DraggedAngles(const std::string& alfa, const std::string& beta,
                                         int dx, int dy);

struct TWindowTexts {
  std::string x1, x2, y1;
};

// The window x1…x2 × y1…y2 after `notches` of the wheel: each one toward
// the screen (positive) multiplies its width and height by 0.9 about its
// centre, each one away divides them by 0.9. y to is left to follow.
// Nothing when an edge is not a number.
std::optional<TWindowTexts> ZoomedWindow(const std::string& x1, const std::string& x2,
                                         const std::string& y1, const std::string& y2,
                                         int notches);

}  // namespace panel
