#pragma once
// A view window with 500 x 500 pictures, and checks on points and faults.

#include <gtest/gtest.h>

#include <optional>

#include "panel/Draw3D.h"
#include "numeric/Checked.h"
#include "forms/HeadlessPresenter.h"

namespace geometry_test {

using graph3d::TPoint3D;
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
  ViewFixture() {
    view.PrepareImage(500, 500);
    view.PrepareMemoryImage(500, 500);
  }

  // The columns of the view plane's basis.
  TPoint3D ColumnU() const {
    return {view.ProjMatrix[0][0], view.ProjMatrix[1][0], view.ProjMatrix[2][0]};
  }
  TPoint3D ColumnV() const {
    return {view.ProjMatrix[0][1], view.ProjMatrix[1][1], view.ProjMatrix[2][1]};
  }

  ui::HeadlessPresenter presenter;
  ui::TApplication app{presenter};
  graph3d::TDraw3D view{app};
};

}  // namespace geometry_test
