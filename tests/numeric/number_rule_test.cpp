#include <gtest/gtest.h>

#include <cmath>

#include "numeric/NumberRule.h"

namespace {

using numeric::Extended;
using numeric::FloatFault;
using numeric::FloatFaultError;

struct TypedNumber {
  const char* text;
  Extended expected;
  bool follows;  // the text is a number by the rule; else it earns a warning
};

TEST(ReadNumber, FollowsTheRuleAndTakesTheRunningValueOfInvalidText) {
  const TypedNumber cases[] = {
      {"-2.5e-1", -0.25L, true}, {".5", 0.5L, true},    {"5.", 5, true},
      {".", 0, false},           {"1e", 1, false},      {"12,5", 12, false},
      {"1.5x", 15, false},       {"-3x", 3, false},     {"7 ", 7, false},
      {"x", 0, false},           {"-", 0, false},       {"", 0, false},
      {"6.28 ", 628, false},     {"  12", 12, true},    {"+4", 4, true},
      {"1e+2", 100, true},       {"1E-2", 0.01L, true}, {"-7", -7, true},
      {"1e-", 1, false},         {"1..2", 1, false},    {"2e5x", 2, false},
      {" -.5", -0.5L, true},     {"0012.50", 12.5L, true}, {"20.9", 20.9L, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numeric::ReadNumber(c.text), c.expected) << c.text;
    const numeric::TReading reading = numeric::ReadNumberChecked(c.text);
    EXPECT_EQ(reading.value, c.expected) << c.text;
    EXPECT_EQ(reading.follows, c.follows) << c.text;
  }
}

TEST(ReadNumber, KeepsTheDoubleNearestToTheDecimalValue) {
  const char* texts[] = {"6.28", "2.6", "6.64", "0.1", "1.2345", "85", "-25.75"};
  for (const char* text : texts)
    EXPECT_EQ(static_cast<double>(numeric::ReadNumber(text)), std::strtod(text, nullptr)) << text;
}

TEST(ReadNumber, ValuesBeyondTheExtendedRange) {
  EXPECT_THROW(numeric::ReadNumber(std::string(5000, '9')), FloatFaultError);
  EXPECT_THROW(numeric::ReadNumber("1e5000"), FloatFaultError);
  EXPECT_EQ(numeric::ReadNumber("1e-99999"), 0);
  // Zero times a power of ten beyond the range is still zero, not a NaN.
  EXPECT_EQ(numeric::ReadNumber("0e5000"), 0);
  EXPECT_EQ(numeric::ReadNumber("-0.0e99999"), 0);
}

struct Narrowing {
  Extended value;
  double expected;
};

TEST(Narrow40, RoundsToFortyBitsWithTiesAwayFromZero) {
  const Extended tie = 1 + std::ldexp(1.0L, -40);  // first dropped bit set, nothing after
  const Narrowing cases[] = {
      {numeric::ReadNumber("6.28"), 0x1.91eb851eb8p+2},
      {numeric::ReadNumber("6.28"), 6.279999999998836},
      {numeric::ReadNumber("2.6"), 2.599999999998545},
      {numeric::ReadNumber("6.64"), 6.639999999999418},
      {tie, 1 + std::ldexp(1.0, -39)},
      {-tie, -(1 + std::ldexp(1.0, -39))},
      {1 + std::ldexp(1.0L, -41), 1},
      {2 - std::ldexp(1.0L, -40), 2},  // the carry raises the exponent
      {std::ldexp(1.0L, -128), std::ldexp(1.0, -128)},
      {numeric::ReadNumber("1e-40"), 0},
      {std::ldexp(1.0L, -129), 0},
      {20.9L, 0x1.4e66666666p+4},
      {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(numeric::Narrow40(c.value), c.expected) << double(c.value);
}

TEST(Narrow40, MagnitudesFromTwoToThe127Overflow) {
  const Extended cases[] = {numeric::ReadNumber("1e40"), -numeric::ReadNumber("1e40"),
                            std::ldexp(1.0L, 127), std::ldexp(2 - std::ldexp(1.0L, -40), 126)};
  for (Extended value : cases) {
    try {
      numeric::Narrow40(value);
      ADD_FAILURE() << "no fault for " << double(value);
    } catch (const FloatFaultError& e) {
      EXPECT_EQ(e.fault, FloatFault::Overflow);
      EXPECT_EQ(e.Text(), "Floating point overflow.");
    }
  }
  EXPECT_EQ(numeric::Narrow40(std::ldexp(2 - std::ldexp(1.0L, -39), 126)),
            std::ldexp(2 - std::ldexp(1.0, -39), 126));
}

}  // namespace
