// SPDX-License-Identifier: GPL-3.0-or-later
// Powers of bases near 1 with exponents in the millions and billions: they
// neither settle nor leave the Double range for billions of steps, and must
// still come out at once, near the true power.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "formula/Formula.h"
#include "numeric/Checked.h"

namespace {

using formula::IntPower;
using numeric::Extended;

// The product multiplied one rounded step at a time, as for short powers.
double StepByStep(std::int32_t exponent, double base) {
  double product = 1;
  for (std::int32_t k = 0; k < exponent; ++k) product = static_cast<double>(product * Extended(base));
  return product;
}

TEST(IntPower, BasesNearOneWithHugeExponentsComeOutNearTheTruePower) {
  const struct {
    std::int32_t exponent;
    double base;
  } cases[] = {
      {INT32_MAX, 1.0000001},
      {INT32_MAX, 0.9999999},
      {INT32_MIN, 1.0000001},
      {INT32_MAX, 0.9999999999999999},  // one step below 1: the product falls by an ulp a step
      {-2000000000, -1.0000000000000002},
      {1000000, 1.0001},
  };
  for (const auto& c : cases) {
    double power = 0;
    ASSERT_TRUE(IntPower(c.exponent, c.base, power)) << c.exponent << ", " << c.base;
    const Extended truePower = std::pow(Extended(c.base), Extended(c.exponent));
    EXPECT_NEAR(power / truePower, 1, 1e-6) << c.exponent << ", " << c.base;
  }
}

TEST(IntPower, PastTheStepByStepStretchTheProductCarriesOn) {
  for (double base : {1.001, 0.999, -1.0001}) {
    double power = 0;
    ASSERT_TRUE(IntPower(5000, base, power));
    EXPECT_NEAR(power / StepByStep(5000, base), 1, 1e-12) << base;
  }
}

TEST(IntPower, HugeExponentOfABaseNearOneStillOverflows) {
  double power = 0;
  try {
    IntPower(INT32_MAX, 1.00001, power);
    ADD_FAILURE() << "no overflow";
  } catch (const numeric::FloatFaultError& error) {
    EXPECT_EQ(error.fault, numeric::FloatFault::Overflow);
  }
}

}  // namespace
