// SPDX-License-Identifier: GPL-3.0-or-later
// The functions and variables of the formula language. Each function works
// in extended precision and rounds its result to Double once.

#include "formula/Builtins.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "formula/Formula.h"
#include "formula/FunctionMemo.h"

namespace formula {
namespace {

using numeric::Extended;
using numeric::StoreDouble;

constexpr double kHalfPi = std::numbers::pi / 2;  // halving is exact: the Double nearest to pi/2

double Fail(TMessage message, TMessage& failure) {
  failure = message;
  return 0;
}

double Remembered(TElementary f, double x) { return StoreDouble(Elementary(f, x)); }

double Sin(double x, TMessage&) { return Remembered(TElementary::Sin, x); }
double Cos(double x, TMessage&) { return Remembered(TElementary::Cos, x); }
double Exp(double x, TMessage&) { return Remembered(TElementary::Exp, x); }
double ArcTan(double x, TMessage&) { return Remembered(TElementary::ArcTan, x); }
double Sqr(double x, TMessage&) { return StoreDouble(Extended(x) * x); }
double Abs(double x, TMessage&) { return std::fabs(x); }

double Ln(double x, TMessage& failure) {
  if (x <= kTiny) return Fail(TMessage::BadLogArgument, failure);
  return Remembered(TElementary::Ln, x);
}

// sin x / cos x, undefined where the cosine is too small.
double Tan(double x, TMessage& failure) {
  const Extended cosine = Elementary(TElementary::Cos, x);
  if (std::fabs(cosine) <= kTiny) return Fail(TMessage::UndefinedTangent, failure);
  return StoreDouble(Elementary(TElementary::Sin, x) / cosine);
}

double Sqrt(double x, TMessage& failure) {
  if (x < 0) return Fail(TMessage::NegativeSqrt, failure);
  return StoreDouble(numeric::SquareRoot(x));
}

// arctan(x / sqrt(1 - x^2)) for |x| < 1, as the two-argument arc tangent.
Extended ArcTanOfRatio(double x) {
  const Extended e = x;
  return std::atan2(e / numeric::SquareRoot(1 - e * e), 1.0L);
}

// For |x| <= 1; the values at the ends are set directly.
double ArcSin(double x, TMessage& failure) {
  if (std::fabs(x) > 1) return Fail(TMessage::BadArcSin, failure);
  if (x == 1) return kHalfPi;
  if (x == -1) return -kHalfPi;
  return StoreDouble(ArcTanOfRatio(x));
}

double ArcCos(double x, TMessage& failure) {
  if (std::fabs(x) > 1) return Fail(TMessage::BadArcCos, failure);
  if (x == 1) return 0;
  if (x == -1) return std::numbers::pi;
  return StoreDouble(numeric::kPi / 2 - ArcTanOfRatio(x));
}

// The factorial of a whole number from 0 up.
double Fa(double x, TMessage& failure) {
  std::int32_t n;
  if (!(x >= 0 && WholeInt32(x, n))) return Fail(TMessage::BadFactorial, failure);
  return Factorial(n);
}

constexpr TBuiltin kBuiltins[] = {
    {"ABS", 0xD0, Abs},       {"SIN", 0xC8, Sin},       {"SQR", 0xCE, Sqr},
    {"SQRT", 0xCF, Sqrt},     {"COS", 0xC9, Cos},       {"ARCTAN", 0xCC, ArcTan},
    {"ARCSIN", 0xD1, ArcSin}, {"ARCCOS", 0xD2, ArcCos}, {"EXP", 0xCA, Exp},
    {"LN", 0xCB, Ln},         {"TAN", 0xCD, Tan},       {"FA", 0xD3, Fa},
};

constexpr TVariable kVariables[] = {
    {'R', &TVariables::R, true},  {'S', &TVariables::S, true},  {'X', &TVariables::X, false},
    {'Y', &TVariables::Y, false}, {'Z', &TVariables::Z, false}, {'K', &TVariables::K, false},
    {'T', &TVariables::T, false}, {'N', &TVariables::N, false},
};

// Each byte's row in `table` by the byte `key` gives a row, or -1: the
// evaluator looks up every item of a code.
template <class Row, std::size_t N, class Key>
constexpr std::array<std::int8_t, 256> RowsByByte(const Row (&table)[N], Key key) {
  std::array<std::int8_t, 256> rows{};
  rows.fill(-1);
  for (std::size_t row = 0; row < N; ++row)
    rows[static_cast<std::uint8_t>(key(table[row]))] = static_cast<std::int8_t>(row);
  return rows;
}

constexpr auto kRowOfCode = RowsByByte(kBuiltins, [](const TBuiltin& b) { return b.code; });
constexpr auto kRowOfLetter = RowsByByte(kVariables, [](const TVariable& v) { return v.letter; });

}  // namespace

bool WholeInt32(double x, std::int32_t& n) {
  if (!(x >= INT32_MIN && x <= INT32_MAX)) return false;
  n = static_cast<std::int32_t>(std::nearbyint(x));
  return n == x;
}

double Factorial(std::int32_t n) {
  // Each step rounds to 64 bits; up to 170! the product still rounds to the
  // Double nearest the exact factorial. Stopping once the product has left
  // the Double range bounds the loop.
  Extended product = 1;
  for (std::int32_t k = 2; k <= n && product <= DBL_MAX; ++k) product *= k;
  return StoreDouble(product);
}

std::span<const TBuiltin> Builtins() { return kBuiltins; }

const TBuiltin* BuiltinNamed(std::string_view name) {
  for (const TBuiltin& builtin : kBuiltins)
    if (builtin.name == name) return &builtin;
  return nullptr;
}

const TBuiltin* BuiltinCoded(std::uint8_t code) {
  const int row = kRowOfCode[code];
  return row < 0 ? nullptr : &kBuiltins[row];
}

std::span<const TVariable> Variables() { return kVariables; }

const TVariable* VariableLettered(char letter) {
  const int row = kRowOfLetter[static_cast<std::uint8_t>(letter)];
  return row < 0 ? nullptr : &kVariables[row];
}

}  // namespace formula
