// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "numeric/Checked.h"

namespace {

using numeric::Extended;
using numeric::FloatFault;

// Pins the limits of the checked arithmetic: which operations raise a fault, and which values
// rounding, truncation and narrowing give just inside those limits. The fault test runs a table of
// these rows, calling each operation and comparing the caught error with the row. The other tests
// call the functions directly and share no state.
struct FaultCase {
  const char* what;
  std::function<void()> operation;
  FloatFault fault;
  const char* text;
};

TEST(Checked, EachFaultIsRaisedWithItsReportText) {
  const FaultCase cases[] = {
      {"1/0", [] { numeric::Divide(1, 0); }, FloatFault::DivisionByZero,
       "Floating point division by zero."},
      {"0/0", [] { numeric::Divide(0, 0); }, FloatFault::InvalidOperation,
       "Invalid floating point operation."},
      {"sqrt(-1)", [] { numeric::SquareRoot(-1); }, FloatFault::InvalidOperation,
       "Invalid floating point operation."},
      {"1e400 to Double", [] { numeric::StoreDouble(1e400L); }, FloatFault::Overflow,
       "Floating point overflow."},
      {"1e39 to Single", [] { numeric::StoreSingle(1e39L); }, FloatFault::Overflow,
       "Floating point overflow."},
      {"round 2147483647.5", [] { numeric::RoundInt32(2147483647.5L); },
       FloatFault::InvalidOperation, "Invalid floating point operation."},
      {"round -2147483649", [] { numeric::RoundInt32(-2147483649.0L); },
       FloatFault::InvalidOperation, "Invalid floating point operation."},
      {"trunc 2147483648", [] { numeric::TruncInt32(2147483648.0L); },
       FloatFault::InvalidOperation, "Invalid floating point operation."},
      {"trunc NaN", [] { numeric::TruncInt32(std::nanl("")); }, FloatFault::InvalidOperation,
       "Invalid floating point operation."},
  };
  for (const auto& c : cases) {
    // A missing fault is recorded without ending the loop, so the remaining rows still run.
    try {
      c.operation();
      ADD_FAILURE() << c.what << " raised no fault";
    } catch (const numeric::FloatFaultError& e) {
      EXPECT_EQ(e.fault, c.fault) << c.what;
      EXPECT_EQ(e.Text(), c.text) << c.what;
    }
  }
}

TEST(Checked, RoundingHalvesGoToEvenAndTruncationTowardZero) {
  // At the low end, -2147483648.5 ties to the even -2147483648, which still fits. At the high end
  // 2147483647.5 would tie to 2147483648, so it stands among the faults above.
  const std::pair<Extended, int> rounded[] = {{250.5L, 250},  {251.5L, 252},
                                              {-0.5L, 0},     {-1.5L, -2},
                                              {2.4999L, 2},   {-2147483648.5L, -2147483647 - 1},
                                              {2147483647.4L, 2147483647}};
  for (auto [value, expected] : rounded) EXPECT_EQ(numeric::RoundInt32(value), expected);
  const std::pair<Extended, int> truncated[] = {{20.9L, 20}, {-3.7L, -3}, {0.99L, 0},
                                                {2147483647.9L, 2147483647}};
  for (auto [value, expected] : truncated) EXPECT_EQ(numeric::TruncInt32(value), expected);
}

TEST(Checked, UnderflowIsNoFaultAndStoresRoundToNearest) {
  EXPECT_EQ(numeric::StoreDouble(1e-400L), 0.0);
  EXPECT_EQ(numeric::StoreSingle(1e-50L), 0.0f);
  // 1 + 2^-53 lies halfway between the doubles 1 and 1 + 2^-52; the even one is 1. In the next
  // line the tie lies between 1 + 2^-52 and 1 + 2^-51, and goes up.
  EXPECT_EQ(numeric::StoreDouble(1 + std::ldexp(1.0L, -53)), 1.0);  // tie to even
  EXPECT_EQ(numeric::StoreDouble(1 + 3 * std::ldexp(1.0L, -53)), 1 + std::ldexp(1.0, -51));
}

TEST(Checked, DegreesBecomeRadiansInExtendedPrecision) {
  // Exact equality fixes the order of operations too: multiply by pi first, then by the rounded
  // reciprocal of 180.
  EXPECT_EQ(numeric::DegToRad(180), (numeric::kPi * 180) * (1.0L / 180));
  // Doubles near pi/2 are about 2.2e-16 apart, so this tolerance admits only the same double.
  EXPECT_NEAR(static_cast<double>(numeric::DegToRad(90)), M_PI / 2, 1e-16);
  EXPECT_EQ(numeric::DegToRad(0), 0);
}

}  // namespace
