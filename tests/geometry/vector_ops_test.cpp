/*
 * Checks vector arithmetic called through the fixture's view object, where differences and cross
 * products go to a third argument while dot products, lengths and cosines are returned. The cases
 * move from small exact integers, through an output shared with an input, to magnitudes near the
 * Double limit and near zero. No window or view angles are set first, so the expected values rest
 * on the arguments alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "geometry/ViewFixture.h"

namespace geometry_test {
namespace {

using VectorOps = ViewFixture;

TEST_F(VectorOps, DifferenceRunsFromFirstToSecondAndCrossIsRightHanded) {
  TPoint3D v;
  view.VecSub({1, 2, 3}, {4, 6, 8}, v);
  EXPECT_EQ(v, (TPoint3D{3, 4, 5}));
  view.Cross({1, 0, 0}, {0, 1, 0}, v);
  EXPECT_EQ(v, (TPoint3D{0, 0, 1}));
  view.Cross({0, 1, 0}, {1, 0, 0}, v);
  EXPECT_EQ(v, (TPoint3D{0, 0, -1}));
  view.Cross({1, 2, 3}, {4, 5, 6}, v);
  EXPECT_EQ(v, (TPoint3D{-3, 6, -3}));
  EXPECT_EQ(view.Dot({1, 2, 3}, {4, -5, 6}), 12);
  EXPECT_EQ(view.VecLength({3, 4, 12}), 13);
}

// An output that is also an input still sees the whole input.
TEST_F(VectorOps, OutputMayBeOneOfTheInputs) {
  TPoint3D a{1, 2, 3};
  // Storing x before y is computed would spoil y: with a.x already -3 it becomes 3 * 4 - (-3) * 6
  // = 30 instead of 6.
  view.Cross(a, {4, 5, 6}, a);
  EXPECT_EQ(a, (TPoint3D{-3, 6, -3}));
  TPoint3D b{4, 6, 8};
  view.VecSub({1, 2, 3}, b, b);
  EXPECT_EQ(b, (TPoint3D{3, 4, 5}));
}

// Squares beyond the Double range stay exact enough in extended precision;
// only a result that does not fit a Double is an overflow.
TEST_F(VectorOps, IntermediatesAreExtendedAndOnlyResultsOverflow) {
  EXPECT_DOUBLE_EQ(view.VecLength({1e200, 0, 0}), 1e200);
  EXPECT_DOUBLE_EQ(view.VecLength({0, 3e200, 4e200}), 5e200);
  // The sum is 1e400 - 1e400; in Double both products would be infinite and their difference NaN.
  EXPECT_EQ(view.Dot({1e200, 1e200, 0}, {1e200, -1e200, 0}), 0);
  TPoint3D v;
  view.Cross({1e200, 1e200, 0}, {1e200, 1e200, 0}, v);
  EXPECT_EQ(v, (TPoint3D{0, 0, 0}));

  struct Case {
    const char* what;
    std::function<void()> operation;
  };
  // The exact results are 2e308, 1e400, 1e400 and about 2.12e308, all past the Double limit near
  // 1.8e308.
  const Case overflows[] = {
      {"VecSub", [&] { view.VecSub({-1e308, 0, 0}, {1e308, 0, 0}, v); }},
      {"Dot", [&] { view.Dot({1e200, 0, 0}, {1e200, 0, 0}); }},
      {"Cross", [&] { view.Cross({1e200, 0, 0}, {0, 1e200, 0}, v); }},
      {"VecLength", [&] { view.VecLength({1.5e308, 1.5e308, 0}); }},
  };
  for (const auto& c : overflows) EXPECT_EQ(FaultOf(c.operation), FloatFault::Overflow) << c.what;
}

TEST_F(VectorOps, CosAngleIsZeroForVectorsShorterThanTheBound) {
  struct Case {
    TPoint3D a, b;
    double cosine;
  };
  // The rows with 1e-26 and 1e-24 along x differ only in length, so the bound lies between them.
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
    EXPECT_NEAR(view.CosAngle(c.a, c.b), c.cosine, kSixDecimals)
        << "(" << c.a.x << ", " << c.a.y << ", " << c.a.z << ") with (" << c.b.x << ", "
        << c.b.y << ", " << c.b.z << ")";
}

}  // namespace
}  // namespace geometry_test
