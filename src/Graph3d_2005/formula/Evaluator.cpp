// Runs compiled formula code for given values of the formula variables.
// Every operation is carried out in extended precision and its
// result rounded to Double when it goes back on the stack.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

#include "Graph3d_2005/formula/Formula.h"
#include "Graph3d_2005/formula/FunctionMemo.h"
#include "numeric/Checked.h"

namespace graph3d {
namespace {

using numeric::Extended;
using numeric::StoreDouble;

constexpr Extended kTiny = 1e-15L;  // the threshold of "/", "^", LN and TAN
constexpr double kHalfPi = std::numbers::pi / 2;  // halving is exact: the Double nearest to pi/2

// IntPower multiplies one step at a time up to this many steps. A base that
// has not reached 0, a fixed point or the overflow fault by then lies so
// near 1 that its billions of steps would take seconds for one value.
constexpr std::uint32_t kStepByStep = 4096;

// How many values each code takes off the stack; the others take none.
constexpr std::array<std::uint8_t, 256> kTaken = [] {
  std::array<std::uint8_t, 256> taken{};
  for (const char c : std::string_view("+-*/^")) taken[static_cast<std::uint8_t>(c)] = 2;
  for (unsigned c = code::Negate; c <= code::Fa; ++c) taken[c] = 1;
  return taken;
}();

TEvaluation Fail(TMessage message) { return {0, message}; }

// Whether x equals a signed 32-bit integer; beyond that range it does not.
// Raises no fault.
bool WholeInt32(double x, std::int32_t& n) {
  if (!(x >= INT32_MIN && x <= INT32_MAX)) return false;
  n = static_cast<std::int32_t>(std::nearbyint(x));
  return n == x;
}

// The helpers below return their result by value and report a failure
// through `failure`, so that no reference into the value stack escapes.

// a ^ b, or `failure` set when it is not defined.
double Power(double a, double b, TMessage& failure) {
  std::int32_t n;
  double power = 0;
  if (WholeInt32(b, n)) {
    if (!IntPower(n, a, power)) failure = TMessage::DivisionByZero;
    return power;
  }
  if (a <= kTiny) {  // by signed value: a negative base fails
    failure = TMessage::BadPowerBase;
    return 0;
  }
  return StoreDouble(std::exp(b * Elementary(TElementary::Ln, a)));
}

// sin x / cos x, or `failure` set when the cosine is too small.
double Tangent(double x, TMessage& failure) {
  const Extended cosine = Elementary(TElementary::Cos, x);
  if (std::fabs(cosine) <= kTiny) {
    failure = TMessage::UndefinedTangent;
    return 0;
  }
  return StoreDouble(Elementary(TElementary::Sin, x) / cosine);
}

// arctan(x / sqrt(1 - x^2)) for |x| < 1, as the two-argument arc tangent.
Extended ArcTanOfRatio(double x) {
  const Extended e = x;
  return std::atan2(e / numeric::SquareRoot(1 - e * e), 1.0L);
}

// For |x| <= 1; the values at the ends are set directly.
double ArcSin(double x) {
  if (x == 1) return kHalfPi;
  if (x == -1) return -kHalfPi;
  return StoreDouble(ArcTanOfRatio(x));
}

double ArcCos(double x) {
  if (x == 1) return 0;
  if (x == -1) return std::numbers::pi;
  return StoreDouble(numeric::kPi / 2 - ArcTanOfRatio(x));
}

}  // namespace

bool IntPower(std::int32_t exponent, double base, double& power) {
  const std::uint32_t count = exponent < 0 ? 0u - static_cast<std::uint32_t>(exponent)
                                           : static_cast<std::uint32_t>(exponent);
  // Rounding to nearest is symmetric, so the magnitude is multiplied and the
  // sign follows from the count.
  const Extended magnitude = std::fabs(Extended(base));
  double product = 1.0;
  std::uint32_t done = 0;
  for (; done < count && done < kStepByStep; ++done) {
    const double next = StoreDouble(product * magnitude);
    if (next == product) break;  // a fixed point (0, 1, ...): further steps change nothing
    product = next;
  }
  if (done == kStepByStep && done < count)  // a base near 1: the rest of the power at once
    product = StoreDouble(product * std::pow(magnitude, Extended(count - done)));
  if (std::signbit(base) && count % 2 == 1) product = -product;
  if (exponent >= 0) {
    power = product;
    return true;
  }
  if (product == 0) return false;
  power = StoreDouble(1 / Extended(product));
  return true;
}

double Factorial(std::int32_t n) {
  // Each step rounds to 64 bits; up to 170! the product still rounds to the
  // Double nearest the exact factorial. Stopping once the product has left
  // the Double range bounds the loop.
  Extended product = 1;
  for (std::int32_t k = 2; k <= n && product <= DBL_MAX; ++k) product *= k;
  return StoreDouble(product);
}

bool WellFormed(const TPostfixCode& code) {
  constexpr std::string_view kPushers = "$RSXYZKTN";
  std::size_t size = 0;
  for (const TCodeItem& item : code) {
    const std::uint8_t taken = kTaken[item.Code];
    if (size < taken) return false;
    if (item.Code == code::End) return size == 1;
    if (kPushers.find(static_cast<char>(item.Code)) != std::string_view::npos)
      ++size;
    else if (taken == 0)
      return false;  // an item the evaluator does not know
    else
      size -= taken - 1;
  }
  return false;
}

TEvaluation EvaluateFormula(const TPostfixCode& code, const TVariables& variables) {
  // A fixed-size stack: a code has 256 items and each pushes at most one
  // value. The count is a local of its own so that it stays in a register.
  std::array<double, 256> values;
  std::size_t size = 0;
  const auto push = [&](double value) { values[size++] = value; };
  const auto pop = [&] { return values[--size]; };
  const auto top = [&]() -> double& { return values[size - 1]; };

  for (const TCodeItem& item : code) {
    if (size < kTaken[item.Code]) return Fail(TMessage::MalformedExpression);
    double b;
    std::int32_t n;
    TMessage failure = TMessage::None;
    switch (item.Code) {
      case code::End:
        return size == 1 ? TEvaluation{top()} : Fail(TMessage::MalformedExpression);
      case code::Number: push(item.Value); break;
      case 'R': push(variables.R); break;
      case 'S': push(variables.S); break;
      case 'X': push(variables.X); break;
      case 'Y': push(variables.Y); break;
      case 'Z': push(variables.Z); break;
      case 'K': push(variables.K); break;
      case 'T': push(variables.T); break;
      case 'N': push(variables.N); break;
      case '+': b = pop(); top() = StoreDouble(Extended(top()) + b); break;
      case '-': b = pop(); top() = StoreDouble(Extended(top()) - b); break;
      case '*': b = pop(); top() = StoreDouble(Extended(top()) * b); break;
      case '/':
        b = pop();
        if (std::fabs(b) < kTiny) return Fail(TMessage::DivisionByZero);
        top() = StoreDouble(Extended(top()) / b);
        break;
      case '^':
        b = pop();
        top() = Power(top(), b, failure);
        if (failure != TMessage::None) return Fail(failure);
        break;
      case code::Negate: top() = -top(); break;
      case code::Sin: top() = StoreDouble(Elementary(TElementary::Sin, top())); break;
      case code::Cos: top() = StoreDouble(Elementary(TElementary::Cos, top())); break;
      case code::Exp: top() = StoreDouble(Elementary(TElementary::Exp, top())); break;
      case code::Ln:
        if (top() <= kTiny) return Fail(TMessage::BadLogArgument);
        top() = StoreDouble(Elementary(TElementary::Ln, top()));
        break;
      case code::ArcTan: top() = StoreDouble(Elementary(TElementary::ArcTan, top())); break;
      case code::Tan:
        top() = Tangent(top(), failure);
        if (failure != TMessage::None) return Fail(failure);
        break;
      case code::Sqr: top() = StoreDouble(Extended(top()) * top()); break;
      case code::Sqrt:
        if (top() < 0) return Fail(TMessage::NegativeSqrt);
        top() = StoreDouble(numeric::SquareRoot(top()));
        break;
      case code::Abs: top() = std::fabs(top()); break;
      case code::ArcSin:
        if (std::fabs(top()) > 1) return Fail(TMessage::BadArcSin);
        top() = ArcSin(top());
        break;
      case code::ArcCos:
        if (std::fabs(top()) > 1) return Fail(TMessage::BadArcCos);
        top() = ArcCos(top());
        break;
      case code::Fa:
        if (!(top() >= 0 && WholeInt32(top(), n)))
          return Fail(TMessage::BadFactorial);
        top() = Factorial(n);
        break;
      default: return Fail(TMessage::MalformedExpression);
    }
  }
  return Fail(TMessage::MalformedExpression);  // no end marker among the 256 items
}

}  // namespace graph3d
