// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A view mapped onto a 500 x 500 picture, and checks on points and faults.

#include <gtest/gtest.h>

#include <optional>

#include "geometry/View.h"
#include "numeric/Checked.h"

namespace geometry_test {

using geometry::TPoint3D;
using numeric::FloatFault;

// Examples are given to six decimals.
inline constexpr double kSixDecimals = 5.0000001e-7;

inline void ExpectPointNear(const TPoint3D& actual, const TPoint3D& expected, const char* what,
                            double tolerance = kSixDecimals) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what << ": x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what << ": y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what << ": z";
}

// The fault an operation raises, if any.
template <class Operation>
std::optional<FloatFault> FaultOf(Operation&& operation) {
  try {
    operation();
  } catch (const numeric::FloatFaultError& error) {
    return error.fault;
  }
  return std::nullopt;
}

class ViewFixture : public ::testing::Test {
 protected:
  // Maps the window of the view plane onto the 500 x 500 picture.
  void SetWindow(double WX1, double WX2, double WY1, double WY2) {
    geometry::SetWindow(view, WX1, WX2, WY1, WY2, 500, 500);
  }

  // The columns of the view plane's basis.
  TPoint3D ColumnU() const {
    return {view.ProjMatrix[0][0], view.ProjMatrix[1][0], view.ProjMatrix[2][0]};
  }
  TPoint3D ColumnV() const {
    return {view.ProjMatrix[0][1], view.ProjMatrix[1][1], view.ProjMatrix[2][1]};
  }

  geometry::TView view;
};

}  // namespace geometry_test
