// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>

#include "geometry/Vector.h"
#include "geometry/ViewFixture.h"

namespace geometry_test {
namespace {

using geometry::CosAngle;
using geometry::Cross;
using geometry::Dot;
using geometry::VecLength;
using geometry::VecSub;

// The inputs are small integers, so every result is exact and can be compared with EXPECT_EQ.
TEST(VectorOps, DifferenceRunsFromFirstToSecondAndCrossIsRightHanded) {
  EXPECT_EQ(VecSub({1, 2, 3}, {4, 6, 8}), (TPoint3D{3, 4, 5}));
  EXPECT_EQ(Cross({1, 0, 0}, {0, 1, 0}), (TPoint3D{0, 0, 1}));
  EXPECT_EQ(Cross({0, 1, 0}, {1, 0, 0}), (TPoint3D{0, 0, -1}));
  // Worked out: (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
  EXPECT_EQ(Cross({1, 2, 3}, {4, 5, 6}), (TPoint3D{-3, 6, -3}));
  EXPECT_EQ(Dot({1, 2, 3}, {4, -5, 6}), 12);
  EXPECT_EQ(VecLength({3, 4, 12}), 13);
}

// Squares beyond the Double range stay exact enough in extended precision;
// only a result that does not fit a Double is an overflow.
TEST(VectorOps, IntermediatesAreExtendedAndOnlyResultsOverflow) {
  EXPECT_DOUBLE_EQ(VecLength({1e200, 0, 0}), 1e200);
  EXPECT_DOUBLE_EQ(VecLength({0, 3e200, 4e200}), 5e200);
  // Each product is 1e400 in magnitude; in Double arithmetic the sum would be infinity minus
  // infinity, a NaN, instead of 0.
  EXPECT_EQ(Dot({1e200, 1e200, 0}, {1e200, -1e200, 0}), 0);
  EXPECT_EQ(Cross({1e200, 1e200, 0}, {1e200, 1e200, 0}), (TPoint3D{0, 0, 0}));

  struct Case {
    const char* what;
    // Each lambda has its own closure type, so std::function lets them share one array.
    std::function<void()> operation;
  };
  // The results that do not fit are 2e308, 1e400, 1e400 and about 2.12e308, against a Double
  // maximum near 1.8e308.
  const Case overflows[] = {
      {"VecSub", [] { VecSub({-1e308, 0, 0}, {1e308, 0, 0}); }},
      {"Dot", [] { Dot({1e200, 0, 0}, {1e200, 0, 0}); }},
      {"Cross", [] { Cross({1e200, 0, 0}, {0, 1e200, 0}); }},
      {"VecLength", [] { VecLength({1.5e308, 1.5e308, 0}); }},
  };
  // FaultOf gives nullopt when nothing is raised, so a missing fault fails here too.
  for (const auto& c : overflows) EXPECT_EQ(FaultOf(c.operation), FloatFault::Overflow) << c.what;
}

TEST(VectorOps, CosAngleIsZeroForVectorsShorterThanTheBound) {
  struct Case {
    TPoint3D a, b;
    double cosine;
  };
  // The 1e-26 and 1e-24 rows bracket the bound, with the short vector tried on either side. The
  // last row is 16 / sqrt(14 * 38) = 0.693688.
  const Case cases[] = {
      {{0, 0, 0}, {1, 2, 3}, 0},
      {{1, 2, 3}, {0, 0, 0}, 0},
      {{1e-26, 0, 0}, {1, 0, 0}, 0},
      {{1, 0, 0}, {0, 1e-26, 0}, 0},
      {{1e-24, 0, 0}, {1, 0, 0}, 1},
      {{1, 0, 0}, {1, 1, 0}, 0.707107},
      {{1, 2, 2}, {-2, -4, -4}, -1},
      {{3, 4, 0}, {4, -3, 7}, 0},
      {{1, 2, 3}, {-3, 2, 5}, 0.693688},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(CosAngle(c.a, c.b), c.cosine, kSixDecimals)
        << "(" << c.a.x << ", " << c.a.y << ", " << c.a.z << ") with (" << c.b.x << ", "
        << c.b.y << ", " << c.b.z << ")";
}

}  // namespace
}  // namespace geometry_test
