// Runs compiled formula code for the current values of the formula
// variables. Every operation is carried out in extended precision and its
// result rounded to Double when it goes back on the stack.

#include <cfloat>
#include <cmath>
#include <numbers>

#include "Graph3d_2005/Draw3D.h"
#include "Graph3d_2005/Expression.h"
#include "numeric/Checked.h"

namespace graph3d {
namespace {

using numeric::Extended;
using numeric::StoreDouble;

constexpr Extended kTiny = 1e-15L;  // the threshold of "/", "^", LN and TAN
constexpr double kHalfPi = std::numbers::pi / 2;  // halving is exact: the Double nearest to pi/2

// How many values each code takes off the stack; the others take none.
constexpr std::array<std::uint8_t, 256> kTaken = [] {
  std::array<std::uint8_t, 256> taken{};
  for (const char c : std::string_view("+-*/^")) taken[static_cast<std::uint8_t>(c)] = 2;
  for (unsigned c = code::Negate; c <= code::Fa; ++c) taken[c] = 1;
  return taken;
}();

// A fixed-size stack: a compiled formula has at most 256 items and each
// pushes at most one value.
struct ValueStack {
  std::array<double, 256> values;
  std::size_t size = 0;

  void Push(double value) { values[size++] = value; }
  double Pop() { return values[--size]; }
  double& Top() { return values[size - 1]; }
};

double Fail(std::string& message, std::string_view text) {
  message = text;
  return 0;
}

// Whether x equals a signed 32-bit integer; beyond that range it does not.
// Raises no fault.
bool WholeInt32(double x, std::int32_t& n) {
  if (!(x >= INT32_MIN && x <= INT32_MAX)) return false;
  n = static_cast<std::int32_t>(std::nearbyint(x));
  return n == x;
}

// a ^ b into `power`; returns the failure text, empty on success.
std::string_view Power(double a, double b, double& power) {
  std::int32_t n;
  if (WholeInt32(b, n)) return IntPower(n, a, power) ? "" : message::DivisionByZero;
  if (a <= kTiny) return message::BadPowerBase;  // by signed value: a negative base fails
  power = StoreDouble(std::exp(b * std::log(Extended(a))));
  return {};
}

// sin x / cos x into `tangent`; returns the failure text, empty on success.
std::string_view Tangent(double x, double& tangent) {
  const Extended cosine = std::cos(Extended(x));
  if (std::fabs(cosine) <= kTiny) return message::UndefinedTangent;
  tangent = StoreDouble(std::sin(Extended(x)) / cosine);
  return {};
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
  for (std::uint32_t k = 0; k < count; ++k) {
    const double next = StoreDouble(product * magnitude);
    if (next == product) break;  // a fixed point (0, 1, ...): further steps change nothing
    product = next;
  }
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

double TDraw3D::EvaluateCode(const TPostfixCode& code, std::string& message) {
  if (message == message::BadExpression || message == message::BadNumber) return 0;
  message.clear();
  ValueStack stack;
  for (const TCodeItem& item : code) {
    if (stack.size < kTaken[item.Code]) return Fail(message, message::MalformedExpression);
    double b;
    std::int32_t n;
    std::string_view failure;
    switch (item.Code) {
      case code::End:
        return stack.size == 1 ? stack.Top() : Fail(message, message::MalformedExpression);
      case code::Number: stack.Push(item.Value); break;
      case 'R': stack.Push(R); break;
      case 'S': stack.Push(S); break;
      case 'X': stack.Push(VarX); break;
      case 'Y': stack.Push(VarY); break;
      case 'Z': stack.Push(VarZ); break;
      case 'K': stack.Push(VarK); break;
      case 'T': stack.Push(VarT); break;
      case 'N': stack.Push(VarN); break;
      case '+': b = stack.Pop(); stack.Top() = StoreDouble(Extended(stack.Top()) + b); break;
      case '-': b = stack.Pop(); stack.Top() = StoreDouble(Extended(stack.Top()) - b); break;
      case '*': b = stack.Pop(); stack.Top() = StoreDouble(Extended(stack.Top()) * b); break;
      case '/':
        b = stack.Pop();
        if (std::fabs(b) < kTiny) return Fail(message, message::DivisionByZero);
        stack.Top() = StoreDouble(Extended(stack.Top()) / b);
        break;
      case '^':
        b = stack.Pop();
        failure = Power(stack.Top(), b, stack.Top());
        if (!failure.empty()) return Fail(message, failure);
        break;
      case code::Negate: stack.Top() = -stack.Top(); break;
      case code::Sin: stack.Top() = StoreDouble(std::sin(Extended(stack.Top()))); break;
      case code::Cos: stack.Top() = StoreDouble(std::cos(Extended(stack.Top()))); break;
      case code::Exp: stack.Top() = StoreDouble(std::exp(Extended(stack.Top()))); break;
      case code::Ln:
        if (stack.Top() <= kTiny) return Fail(message, message::BadLogArgument);
        stack.Top() = StoreDouble(std::log(Extended(stack.Top())));
        break;
      case code::ArcTan: stack.Top() = StoreDouble(std::atan(Extended(stack.Top()))); break;
      case code::Tan:
        failure = Tangent(stack.Top(), stack.Top());
        if (!failure.empty()) return Fail(message, failure);
        break;
      case code::Sqr: stack.Top() = StoreDouble(Extended(stack.Top()) * stack.Top()); break;
      case code::Sqrt:
        if (stack.Top() < 0) return Fail(message, message::NegativeSqrt);
        stack.Top() = StoreDouble(numeric::SquareRoot(stack.Top()));
        break;
      case code::Abs: stack.Top() = std::fabs(stack.Top()); break;
      case code::ArcSin:
        if (std::fabs(stack.Top()) > 1) return Fail(message, message::BadArcSin);
        stack.Top() = ArcSin(stack.Top());
        break;
      case code::ArcCos:
        if (std::fabs(stack.Top()) > 1) return Fail(message, message::BadArcCos);
        stack.Top() = ArcCos(stack.Top());
        break;
      case code::Fa:
        if (!(stack.Top() >= 0 && WholeInt32(stack.Top(), n)))
          return Fail(message, message::BadFactorial);
        stack.Top() = Factorial(n);
        break;
      default: return Fail(message, message::MalformedExpression);
    }
  }
  return Fail(message, message::MalformedExpression);  // no end marker among the 256 items
}

}  // namespace graph3d
