// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ReadControls, the first step of Start: the panel's texts turned into the
// scene's values, each number edit and parameter read once by the number
// rule, or the first text that is not a number.

#include <optional>
#include <string>

#include "numeric/FloatFault.h"
#include "scene/Fields.h"
#include "scene/Parameters.h"
#include "scene/SceneValues.h"

namespace scene {

// What reading the controls gave: every value, or why not. The values are
// filled, in the order read, up to the first fault.
struct TControlsRead {
  TSceneValues values;
  // The first number edit in tab order whose text is not a number, or
  // else the first parameter's (K, N or T by its index), with its text.
  std::optional<field::Field> notANumber;
  int parameterNotANumber = -1;
  std::string text;
  // Otherwise the first fault in the order read (a number beyond the
  // extended range, a narrowing overflow, a count beyond 32 bits), and the
  // edit it arose in; none for a parameter's.
  std::optional<numeric::FloatFault> fault;
  std::optional<field::Field> faultField;

  bool Read() const { return !notANumber && parameterNotANumber < 0 && !fault; }
};

// ReadControls, the first step of Start: reads each number edit and each
// parameter once, in the system's order (x from, x to, y from, y to, the
// ranges, the segments, the view and light angles, Center Dist, then K, N
// and T). A text that is not a number is refused before any fault counts.
//
// The 40-bit narrowing of the window, ranges and segments is what every
// output that follows from them depends on: the window's pixel mapping and
// so every projected point, the steps DR and DS and so which grid points
// are sampled and how many rows and columns are painted, and the --info
// figures R1, R2, S1, S2, Y2, DR and DS. The angles, Center Dist and K, N
// and T are only rounded to Double.
TControlsRead ReadControls(const TPanelTexts& texts, const TParameters& parameters);

}  // namespace scene
