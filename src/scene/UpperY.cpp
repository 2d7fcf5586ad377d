// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/UpperY.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "numeric/Checked.h"
#include "numeric/NumberRule.h"

namespace scene {

using numeric::Extended;

bool ComputeY2(geometry::TPlaneWindow& window, const std::string& x1, const std::string& x2,
               const std::string& y1, std::int32_t width, std::int32_t height) {
  // 1. The window's edges, as typed and without narrowing; without all
  // three there is no window to keep.
  const auto left = numeric::ReadNumber(x1), right = numeric::ReadNumber(x2),
             bottom = numeric::ReadNumber(y1);
  if (!left || !right || !bottom) return false;
  window.X1 = numeric::StoreDouble(*left);
  window.X2 = numeric::StoreDouble(*right);
  window.Y1 = numeric::StoreDouble(*bottom);
  // 2. Keep the picture's aspect ratio.
  const Extended spanX = static_cast<Extended>(window.X2) - window.X1;
  // Height over width times the x span, added to the lower edge: X1 = -4, X2 = 4 and Y1 = -3 at
  // 800 x 600 give 600 * 8 / 800 - 3 = 3.
  const Extended y2 = numeric::Divide(static_cast<Extended>(height) * spanX, width) + window.Y1;
  window.Y2 = numeric::StoreDouble(y2);
  return true;
}

std::string FormatY2(double value) {
  const Extended hundredths = std::round(static_cast<Extended>(value) * 100);  // exact product
  char digits[5000];
  // At least three digits, zero-padded, so that cutting off the last two always leaves one before
  // the point: -0.05 becomes -5, then "005", then "-0.05".
  std::snprintf(digits, sizeof digits, "%03.0Lf", std::fabs(hundredths));
  const std::size_t length = std::strlen(digits);
  std::string text;
  // The sign comes from the rounded value, since the digits have none: -0.001 rounds to zero and
  // shows as "0.00", without a minus.
  if (hundredths < 0) text.push_back('-');
  text.append(digits, length - 2).append(".").append(digits + length - 2);
  while (text.size() < 4) text.insert(text.begin(), ' ');
  return text;
}

}  // namespace scene
