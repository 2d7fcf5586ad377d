// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "numeric/NumberRule.h"

namespace {

using numeric::Extended;
using numeric::FloatFault;
using numeric::FloatFaultError;

// A typed number's value, or nothing for a text that is not a number.
struct TypedNumber {
  const char* text;
  std::optional<Extended> expected;
};

TEST(ReadNumber, ReadsNumbersAsTypedAndRefusesEverythingElse) {
  const TypedNumber cases[] = {
      // Numbers, blanks around them ignored, a decimal comma read as a point.
      {"-2.5e-1", -0.25L}, {".5", 0.5L},      {"5.", 5},         {"+4", 4},
      {"1e+2", 100},       {"1E-2", 0.01L},   {"-7", -7},        {"0012.50", 12.5L},
      {"20.9", 20.9L},     {"6.28 ", 6.28L},  {"  12", 12},      {"\t-3\t ", -3},
      {" -.5", -0.5L},     {"12,5", 12.5L},   {",5", 0.5L},      {"5,", 5},
      {"-1,5e1", -15},     {"7 ", 7},
      // Not numbers: no digit, something inside or after, a bare exponent.
      {"", std::nullopt},     {"   ", std::nullopt},  {".", std::nullopt},
      {",", std::nullopt},    {"-", std::nullopt},    {"+ 5", std::nullopt},
      {"1 5", std::nullopt},  {"x", std::nullopt},    {"1.5x", std::nullopt},
      {"-3x", std::nullopt},  {"1e", std::nullopt},   {"1e-", std::nullopt},
      {"1..2", std::nullopt}, {"1,2.5", std::nullopt}, {"1.2,5", std::nullopt},
      {"2e5x", std::nullopt}, {"e5", std::nullopt},   {"1e 5", std::nullopt},
      {"6.28\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(numeric::ReadNumber(c.text), c.expected) << '"' << c.text << '"';
}

// A comma gives the value the point gives, bit for bit.
TEST(ReadNumber, ACommaAndBlanksReadAsThePlainNumber) {
  const char* texts[][2] = {{"12,5", "12.5"}, {" 6.28 ", "6.28"}, {"2,6", "2.6"},
                            {"6,64\t", "6.64"}, {"-0,1e-3", "-0.1e-3"}};
  for (const auto& [typed, plain] : texts)
    EXPECT_EQ(numeric::ReadNumber(typed).value(), numeric::ReadNumber(plain).value()) << typed;
}

TEST(ReadNumber, KeepsTheDoubleNearestToTheDecimalValue) {
  const char* texts[] = {"6.28", "2.6", "6.64", "0.1", "1.2345", "85", "-25.75"};
  for (const char* text : texts)
    EXPECT_EQ(static_cast<double>(numeric::ReadNumber(text).value()), std::strtod(text, nullptr))
        << text;
}

// Only a number can overflow: too many digits in any other text refuse it.
TEST(ReadNumber, ValuesBeyondTheExtendedRange) {
  EXPECT_THROW(numeric::ReadNumber(std::string(5000, '9')), FloatFaultError);
  EXPECT_THROW(numeric::ReadNumber("1e5000"), FloatFaultError);
  EXPECT_EQ(numeric::ReadNumber(std::string(5000, '9') + "x"), std::nullopt);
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
      {*numeric::ReadNumber("6.28"), 0x1.91eb851eb8p+2},
      {*numeric::ReadNumber("6.28"), 6.279999999998836},
      {*numeric::ReadNumber("2.6"), 2.599999999998545},
      {*numeric::ReadNumber("6.64"), 6.639999999999418},
      {tie, 1 + std::ldexp(1.0, -39)},
      {-tie, -(1 + std::ldexp(1.0, -39))},
      {1 + std::ldexp(1.0L, -41), 1},
      {2 - std::ldexp(1.0L, -40), 2},  // the carry raises the exponent
      {std::ldexp(1.0L, -128), std::ldexp(1.0, -128)},
      {*numeric::ReadNumber("1e-40"), 0},
      {std::ldexp(1.0L, -129), 0},
      {20.9L, 0x1.4e66666666p+4},
      {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(numeric::Narrow40(c.value), c.expected) << double(c.value);
}

TEST(Narrow40, MagnitudesFromTwoToThe127Overflow) {
  const Extended cases[] = {*numeric::ReadNumber("1e40"), -*numeric::ReadNumber("1e40"),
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

// The shortest text the number rule reads back to the value, for values
// of every size; the rule reads through extended precision, so some need
// more digits than the shortest decimal of all.
TEST(ShortestNumberText, ReadsBackToTheSameDouble) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-300, 300);
  int longer = 0;
  for (int n = 0; n < 20000; ++n) {
    const double value = std::ldexp(mantissa(random), exponent(random));
    const std::string text = numeric::ShortestNumberText(value);
    const std::optional<numeric::Extended> read = numeric::ReadNumber(text);
    ASSERT_TRUE(read) << text;
    ASSERT_EQ(numeric::StoreDouble(*read), value) << text;
    char shortest[40];
    longer += std::string(shortest, std::to_chars(shortest, shortest + 40, value).ptr) != text;
  }
  EXPECT_EQ(numeric::ShortestNumberText(6.283185307179586), "6.283185307179586");
  EXPECT_EQ(numeric::ShortestNumberText(-0.35), "-0.35");
  EXPECT_EQ(numeric::ShortestNumberText(0), "0");
  EXPECT_LT(longer, 2000);
}

}  // namespace
