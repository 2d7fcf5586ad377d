// SPDX-License-Identifier: GPL-3.0-or-later
// Evaluating compiled formulas, with R = 0.5 and S = 0.25 unless a test says
// otherwise, and the arithmetic routines behind "^" and FA.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formula/Formula.h"
#include "numeric/FloatFault.h"

namespace formula {
namespace {

using numeric::FloatFault;
constexpr double kPi = std::numbers::pi;

// A formula can fail in two ways: with a message in the result, which Run passes on, or with a
// thrown FloatFaultError, which FaultOf turns into a value. Both use the fixture's variables, so a
// test may change those before evaluating.
class Evaluator : public ::testing::Test {
 protected:
  struct Outcome {
    double value = 0;
    std::string message;  // as the user reads it
  };

  // Compiles (which must succeed) and evaluates a formula.
  Outcome Run(const std::string& formula) {
    // Recorded without stopping, since this function returns a value; a failed compilation is
    // still followed by an evaluation.
    EXPECT_EQ(CompileFormula(formula, code), TMessage::None) << formula;
    const TEvaluation result = EvaluateFormula(code, variables);
    return {result.value, std::string(MessageText(result.message))};
  }

  // The fault that evaluating a formula raises, if any.
  std::optional<FloatFault> FaultOf(const std::string& formula) {
    // The outcome of Run is dropped on purpose. A formula that ends in a message throws nothing
    // and so counts as having no fault.
    try {
      Run(formula);
    } catch (const numeric::FloatFaultError& error) {
      return error.fault;
    }
    return std::nullopt;
  }

  // The six letters not named here read as 0, which the X+Y+Z+K+T+N row relies on.
  TVariables variables{.R = 0.5, .S = 0.25};
  TPostfixCode code;
};

struct ValueCase {
  std::string formula;
  double value;
};

// Results that must come out to the last bit.
TEST_F(Evaluator, ExactValues) {
  const ValueCase cases[] = {
      {"2^3^2", 64},
      {"-2^2", -4},
      {"-R*S", -0.125},
      {"-R-S", -0.75},
      {"2/3/4", 2.0 / 3.0 / 4.0},
      {"2-3-4", -5},
      {"-2*3+4", -2},
      {"2^(-1)", 0.5},
      {"2^(-2)", 0.25},
      {"0^0", 1},
      {"(-2)^2", 4},
      {"(-2)^3", -8},
      {"R^2", 0.25},
      {"R+1", 1.5},
      {"SQR(R)", 0.25},
      {"ABS(-R)", 0.5},
      {"SQRT(0)", 0},
      {"SQRT(S)", 0.5},
      {"LN(1)", 0},
      {"X+Y+Z+K+T+N", 0},
      {"PI", kPi},
      {"ARCSIN(1)", kPi / 2},
      {"ARCSIN(-1)", -kPi / 2},
      {"ARCSIN(0)", 0},
      {"ARCCOS(1)", 0},
      {"ARCCOS(-1)", kPi},
      {"ARCCOS(0)", kPi / 2},
      {"FA(0)", 1},
      {"FA(1)", 1},
      {"FA(5)", 120},
      {"FA(12)", 479001600},
      {"FA(13)", 6227020800.0},
      {"FA(20)", 2432902008176640000.0},
  };
  for (const ValueCase& c : cases) {
    const Outcome outcome = Run(c.formula);
    EXPECT_EQ(outcome.message, "") << c.formula;
    EXPECT_EQ(outcome.value, c.value) << c.formula;
  }
}

// Results of transcendental functions, to within four units in the last place.
TEST_F(Evaluator, ComputedValues) {
  // The last rows sit on the accepted side of the limits: dividing by 1e-15 is computed, while
  // Messages expects 1e-16 to count as zero. The same pair is tried for LN and for the base of a
  // fractional power.
  const ValueCase cases[] = {
      {"sin(r)*(4+2*cos(s))", std::sin(0.5) * (4 + 2 * std::cos(0.25))},
      {"cos(r)*(4+2*cos(s))", std::cos(0.5) * (4 + 2 * std::cos(0.25))},
      {"2*sin(s)", 2 * std::sin(0.25)},
      {"2^0.5", std::sqrt(2.0)},
      {"EXP(1)", std::numbers::e},
      {"ARCTAN(1)", kPi / 4},
      {"ARCSIN(R)", std::asin(0.5)},
      {"ARCCOS(-S)", std::acos(-0.25)},
      {"TAN(PI/4)", 1},
      {"TAN(-R)", std::tan(-0.5)},
      // Just above the thresholds, which lie slightly below the Double 1e-15.
      {"1/0.000000000000001", 1e15},
      {"1/(-0.000000000000001)", -1e15},
      {"LN(0.000000000000001)", std::log(1e-15)},
      {"0.000000000000001^0.5", std::sqrt(1e-15)},
      {"TAN(PI/2-0.000000000000002)", std::tan(kPi / 2 - 2e-15)},
  };
  for (const ValueCase& c : cases) {
    const Outcome outcome = Run(c.formula);
    EXPECT_EQ(outcome.message, "") << c.formula;
    EXPECT_DOUBLE_EQ(outcome.value, c.value) << c.formula;
  }
}

struct MessageCase {
  std::string formula;
  std::string_view message;
};

// Whole exponents within 32 bits allow a negative base; others do not, so (-2)^10000000000 is
// refused although the number is whole. For 0.5^(-1100) the positive power is taken first: 2^-1100
// is too small for a double, becomes 0 and leaves a division by zero.
TEST_F(Evaluator, Messages) {
  const MessageCase cases[] = {
      {"1/0", MessageText(TMessage::DivisionByZero)},
      {"1/0.0000000000000001", MessageText(TMessage::DivisionByZero)},
      {"1/(-0.0000000000000001)", MessageText(TMessage::DivisionByZero)},
      {"0^(-1)", MessageText(TMessage::DivisionByZero)},
      {"0.5^(-1100)", MessageText(TMessage::DivisionByZero)},  // the product underflows to 0 first
      {"(-8)^(1/3)", MessageText(TMessage::BadPowerBase)},
      {"0^0.5", MessageText(TMessage::BadPowerBase)},
      {"0.0000000000000001^0.5", MessageText(TMessage::BadPowerBase)},
      {"(-2)^10000000000", MessageText(TMessage::BadPowerBase)},  // beyond 32 bits: not whole
      {"LN(0)", MessageText(TMessage::BadLogArgument)},
      {"LN(-1)", MessageText(TMessage::BadLogArgument)},
      {"LN(0.0000000000000001)", MessageText(TMessage::BadLogArgument)},
      {"TAN(PI/2)", MessageText(TMessage::UndefinedTangent)},
      {"TAN(-PI/2)", MessageText(TMessage::UndefinedTangent)},
      {"SQRT(-1)", MessageText(TMessage::NegativeSqrt)},
      {"SQRT(-0.0000000000000001)", MessageText(TMessage::NegativeSqrt)},
      {"ARCSIN(1.0000001)", MessageText(TMessage::BadArcSin)},
      {"ARCSIN(-1.0000001)", MessageText(TMessage::BadArcSin)},
      {"ARCCOS(-2)", MessageText(TMessage::BadArcCos)},
      {"FA(-1)", MessageText(TMessage::BadFactorial)},
      {"FA(2.5)", MessageText(TMessage::BadFactorial)},
      {"FA(3000000000)", MessageText(TMessage::BadFactorial)},  // beyond 32 bits: not whole
      // More than one value left at the end.
      {"2R", MessageText(TMessage::MalformedExpression)},
      {"PI2", MessageText(TMessage::MalformedExpression)},
      {"3(2)", MessageText(TMessage::MalformedExpression)},
      {"SIN(R)COS(S)", MessageText(TMessage::MalformedExpression)},
      // Too few values for an operator or function, or none at all.
      {"1+", MessageText(TMessage::MalformedExpression)},
      {"*2", MessageText(TMessage::MalformedExpression)},
      {"(*2)", MessageText(TMessage::MalformedExpression)},
      {"-", MessageText(TMessage::MalformedExpression)},
      {"SIN()", MessageText(TMessage::MalformedExpression)},
      {"()", MessageText(TMessage::MalformedExpression)},
      {"+", MessageText(TMessage::MalformedExpression)},
  };
  for (const MessageCase& c : cases) EXPECT_EQ(Run(c.formula).message, c.message) << c.formula;
}

// These raise a fault instead of returning a message. 0.5^(-1074) contrasts with the -1100 row
// above: 2^-1074 is the smallest positive double, not 0, so its reciprocal is computed and
// overflows. 2^10000000000 has a positive base and is therefore not refused as a bad base.
TEST_F(Evaluator, ResultsBeyondTheDoubleRangeRaiseTheOverflowFault) {
  for (const char* formula : {"EXP(1000)", "EXP(100000)", "10^400", "10^308*10", "SQR(10^200)",
                              "0.5^(-1074)", "0.1^(-320)", "2^10000000000", "FA(171)",
                              "FA(2147483647)", "-FA(200)"})
    EXPECT_EQ(FaultOf(formula), FloatFault::Overflow) << formula;
}

TEST_F(Evaluator, EachLetterReadsItsOwnField) {
  const std::pair<char, double TVariables::*> letters[] = {
      {'R', &TVariables::R},    {'S', &TVariables::S},    {'X', &TVariables::X},
      {'Y', &TVariables::Y},    {'Z', &TVariables::Z},    {'K', &TVariables::K},
      {'T', &TVariables::T},    {'N', &TVariables::N}};
  // Gives the fields the distinct values 1 to 8, so a letter reading another letter's field
  // returns a wrong number. The second loop counts through the same order again.
  double value = 1;
  for (const auto& [letter, field] : letters) variables.*field = value++;
  value = 1;
  for (const auto& [letter, field] : letters)
    EXPECT_EQ(Run(std::string(1, letter)).value, value++) << letter;
}

TEST_F(Evaluator, CodeWithoutEndMarkerIsMalformed) {
  // Every item is a number and none is the end marker, so evaluation has to stop at the end of the
  // array by itself and still answer with a message.
  code.fill({code::Number, 1});
  EXPECT_EQ(EvaluateFormula(code, variables).message, TMessage::MalformedExpression);
}

// The exponent stands first, in the argument order of IntPower.
struct PowerCase {
  std::int32_t exponent;
  double base;
  double power;
};

// A batch gives every point what the point alone gives, to the bit: its
// value, its message or its fault, whatever the other points of the batch
// meet and however many there are; points not pending are left alone. The
// surfaces are the gallery's kind (the torus of the default scene, a hat
// z = sin 3r, a sphere), with formulas that meet messages and faults at some
// points only: division by a near-zero value, logarithms and roots of
// negative numbers, a power of a negative base and exp beyond the Double
// range.
TEST(EvaluateBatch, EveryPointAsEvaluatedAlone) {
  const char* formulas[] = {"sin(r)*(4+2*cos(s))", "2*sin(s)", "r*cos(s)", "sin(r*3)",
                            "sin(r)*cos(s)*3",     "1/(r-s)",  "ln(r)+sqrt(s)",
                            "r^s",                 "exp(r*s*400)", "tan(r)/arcsin(s)",
                            "-r^2+fa(s*3)",        "r+"};
  std::vector<double> values;
  for (double v = -2; v <= 2; v += 0.375) values.push_back(v);
  values.insert(values.end(), {0.0, -0.0, 1e-16, 1.0, 0.5});
  std::vector<std::pair<double, double>> points;
  for (const double r : values)
    for (const double s : values) points.push_back({r, s});
  const TVariables variables{.K = 0};
  for (const char* formula : formulas) {
    TPostfixCode code;
    CompileFormula(formula, code);  // "r+" leaves the code malformed
    for (const std::size_t count : {std::size_t{1}, std::size_t{5}, kBatchPoints}) {
      for (std::size_t first = 0; first + count <= points.size(); first += count) {
        double r[kBatchPoints], s[kBatchPoints];
        bool pending[kBatchPoints];
        TBatchOutcome out[kBatchPoints];
        for (std::size_t n = 0; n < count; ++n) {
          r[n] = points[first + n].first;
          s[n] = points[first + n].second;
          pending[n] = (first + n) % 7 != 3;
          out[n].evaluation.value = 12345;
        }
        EvaluateBatch(code, variables, r, s, count, pending, out);
        for (std::size_t n = 0; n < count; ++n) {
          const std::string where = std::string(formula) + " at r = " + std::to_string(r[n]) +
                                    ", s = " + std::to_string(s[n]) + ", " +
                                    std::to_string(count) + " points";
          if (!pending[n]) {
            EXPECT_EQ(out[n].evaluation.value, 12345) << where;
            EXPECT_FALSE(out[n].faulted) << where;
            continue;
          }
          TVariables alone = variables;
          alone.R = r[n];
          alone.S = s[n];
          try {
            const TEvaluation expected = EvaluateFormula(code, alone);
            EXPECT_FALSE(out[n].faulted) << where;
            EXPECT_EQ(out[n].evaluation.message, expected.message) << where;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(out[n].evaluation.value),
                      std::bit_cast<std::uint64_t>(expected.value))
                << where;
          } catch (const numeric::FloatFaultError& error) {
            EXPECT_TRUE(out[n].faulted) << where;
            EXPECT_EQ(out[n].fault, error.fault) << where;
          }
        }
      }
    }
  }
}

// A negative exponent takes the reciprocal of the positive power: 2^-2 is 1/4. In the long runs, 1
// stays put and 0.5 reaches 0 after 1075 steps, but -1 keeps alternating, so its result depends on
// the exponent being odd or even. INT32_MIN has no positive counterpart in 32 bits, so its
// magnitude must not be formed by plain negation.
TEST(IntPower, RepeatedMultiplication) {
  const PowerCase cases[] = {
      {3, -2, -8},
      {-2, 2, 0.25},
      {0, 0, 1},
      {0, -7, 1},
      {10, 0.5, 0.0009765625},
      {-1022, 2, 0x1p-1022},
      // Long runs end early once the product stops changing.
      {INT32_MAX, 1, 1},
      {INT32_MAX, -1, -1},
      {INT32_MIN, -1, 1},
      {INT32_MAX, 0.5, 0},
      {INT32_MAX, 0, 0},
  };
  for (const PowerCase& c : cases) {
    // A value no row expects, so a call that leaves power unset cannot pass.
    double power = -99;
    ASSERT_TRUE(IntPower(c.exponent, c.base, power)) << c.exponent << ", " << c.base;
    EXPECT_EQ(power, c.power) << c.exponent << ", " << c.base;
  }
}

TEST(IntPower, SignOfZeroFollowsTheStepByStepProduct) {
  double power = 0;
  ASSERT_TRUE(IntPower(3, -0.0, power));
  EXPECT_TRUE(std::signbit(power));
  // 2^-1075 lies halfway between 0 and the smallest double and rounds to 0. The odd number of
  // negative factors must survive that, and since -0.0 == 0 holds, only signbit can show it.
  ASSERT_TRUE(IntPower(1075, -0.5, power));
  EXPECT_EQ(power, 0);
  EXPECT_TRUE(std::signbit(power));
}

// Failure is reported by the return value, and power keeps what it held before. With INT32_MIN the
// base is not zero, but its product has shrunk to 0 before the reciprocal.
TEST(IntPower, NegativeExponentOfAZeroProductFails) {
  double power = 42;
  EXPECT_FALSE(IntPower(-1, 0, power));
  EXPECT_FALSE(IntPower(INT32_MIN, 0.5, power));
  EXPECT_EQ(power, 42);
}

// Exact products up to 22!; beyond that the Double nearest the factorial.
TEST(Factorial, TheNearestDoubleUpTo170) {
  // Negative n gives 1 here; it is the formula function FA that answers such arguments with a
  // message. 22! needs 51 significant bits once its factors of two are set aside, within the 53 of
  // a double. From there on, rounding after every multiplication could drift, so the expected
  // values are the nearest doubles.
  const std::pair<std::int32_t, double> cases[] = {
      {-5, 1},
      {0, 1},
      {1, 1},
      {2, 2},
      {12, 479001600},
      {13, 6227020800.0},
      {22, 1124000727777607680000.0},
      {25, 0x1.9a940c33f6121p+83},
      {100, 0x1.b30964ec395dcp+524},
      {170, 0x1.4ab7864418639p+1019},
  };
  for (const auto& [n, factorial] : cases) EXPECT_EQ(Factorial(n), factorial) << n;
}

// 170! is about 7.3e306 and still fits; 171! is about 1.2e309 and does not.
TEST(Factorial, BeyondTheDoubleRangeOverflows) {
  for (std::int32_t n : {171, 1000000, INT32_MAX}) {
    try {
      Factorial(n);
      // Reached only when nothing was thrown; without it a missing overflow would pass unnoticed.
      ADD_FAILURE() << n << "! did not overflow";
    } catch (const numeric::FloatFaultError& error) {
      EXPECT_EQ(error.fault, FloatFault::Overflow) << n;
    }
  }
}

}  // namespace
}  // namespace formula
