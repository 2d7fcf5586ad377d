// SPDX-License-Identifier: GPL-3.0-or-later
// Common notation translated into the formula language: each translation
// compiles and computes, at random points, what a plain double evaluation
// of the same formula written here by hand computes.
//
// Agreement is relative 1e-12. The translations lose no more: the formula
// language computes each step in extended precision and rounds it to
// Double, and the domains below keep away from the places where the
// written-out functions cancel (sinh, tanh and asinh near 0, asinh and
// atanh of arguments near 0, min and max of values far apart in size); the
// cancellation cases compare to an absolute 1e-12 instead and say so.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "formula/Formula.h"
#include "notation/Notation.h"
#include "numeric/FloatFault.h"

namespace notation {
namespace {

using Hand = std::function<double(double u, double v)>;
constexpr double kPi = std::numbers::pi;

struct Range {
  double low = -2, high = 2;
};

struct Case {
  std::string typed;
  Hand hand;
  Range u{}, v{};
  bool absolute = false;  // cancellation: compare to an absolute 1e-12
};

// The translation, or the refusal's message for the test's output.
std::string Translated(const std::string& typed) {
  const std::variant<std::string, TRefusal> t = Translate(typed);
  if (const TRefusal* refusal = std::get_if<TRefusal>(&t))
    return "refused: " + refusal->message + " at " + std::to_string(refusal->position);
  return std::get<std::string>(t);
}

// Translates, compiles and evaluates at 16 random points of the ranges.
void Check(const Case& c, std::mt19937_64& random) {
  SCOPED_TRACE("typed: " + c.typed);
  const std::variant<std::string, TRefusal> translation = Translate(c.typed);
  ASSERT_TRUE(std::holds_alternative<std::string>(translation)) << Translated(c.typed);
  const std::string& formula = std::get<std::string>(translation);
  SCOPED_TRACE("translated: " + formula);
  formula::TPostfixCode code;
  ASSERT_EQ(formula::CompileFormula(formula, code), formula::TMessage::None);
  ASSERT_TRUE(formula::WellFormed(code));
  std::uniform_real_distribution<double> u(c.u.low, c.u.high), v(c.v.low, c.v.high);
  for (int k = 0; k < 16; ++k) {
    const double r = u(random), s = v(random);
    const double expected = c.hand(r, s);
    formula::TEvaluation got;
    try {
      got = formula::EvaluateFormula(code, {.R = r, .S = s});
    } catch (const numeric::FloatFaultError& error) {
      FAIL() << "fault " << error.Text() << " at u=" << r << " v=" << s;
    }
    ASSERT_EQ(got.message, formula::TMessage::None)
        << formula::MessageText(got.message) << " at u=" << r << " v=" << s;
    const double scale = c.absolute ? 1.0 : std::max(std::abs(expected), 1e-300);
    EXPECT_LE(std::abs(got.value - expected), 1e-12 * scale)
        << "at u=" << r << " v=" << s << ": " << got.value << " vs " << expected;
  }
}

void CheckAll(const std::vector<Case>& cases) {
  std::mt19937_64 random(20270102);
  for (const Case& c : cases) Check(c, random);
}

// ---------------------------------------------------------------------------
// Every function name, in every way people write a call.

struct Function {
  std::vector<std::string> names;
  double (*hand)(double);
  Range domain;
  bool absolute = false;
};

double Sec(double a) { return 1 / std::cos(a); }
double Csc(double a) { return 1 / std::sin(a); }
double Cot(double a) { return std::cos(a) / std::sin(a); }
double Square(double a) { return a * a; }
double Log(double a) { return std::log(a); }

const std::vector<Function>& Functions() {
  static const std::vector<Function> functions = {
      {{"log", "ln"}, Log, {0.2, 6}},
      {{"log10"}, [](double a) { return std::log10(a); }, {0.2, 6}},
      {{"log2"}, [](double a) { return std::log2(a); }, {0.2, 6}},
      {{"exp"}, [](double a) { return std::exp(a); }, {-3, 3}},
      {{"sqrt"}, [](double a) { return std::sqrt(a); }, {0.01, 9}},
      {{"sqr"}, Square, {-3, 3}},
      {{"abs", "fabs"}, [](double a) { return std::abs(a); }, {-3, 3}},
      {{"sin"}, [](double a) { return std::sin(a); }, {-3, 3}},
      {{"cos"}, [](double a) { return std::cos(a); }, {-3, 3}},
      {{"tan"}, [](double a) { return std::tan(a); }, {-1.3, 1.3}},
      {{"asin", "arcsin"}, [](double a) { return std::asin(a); }, {-0.95, 0.95}},
      {{"acos", "arccos"}, [](double a) { return std::acos(a); }, {-0.95, 0.95}},
      {{"atan", "arctan"}, [](double a) { return std::atan(a); }, {-5, 5}},
      {{"sinh"}, [](double a) { return std::sinh(a); }, {0.3, 4}},
      {{"cosh"}, [](double a) { return std::cosh(a); }, {-4, 4}},
      {{"tanh"}, [](double a) { return std::tanh(a); }, {0.3, 4}},
      {{"asinh", "arsinh", "arcsinh"}, [](double a) { return std::asinh(a); }, {0.3, 5}},
      {{"acosh", "arcosh", "arccosh"}, [](double a) { return std::acosh(a); }, {1.2, 6}},
      {{"atanh", "artanh", "arctanh"}, [](double a) { return std::atanh(a); }, {0.2, 0.9}},
      {{"sec"}, Sec, {-1.3, 1.3}},
      {{"csc", "cosec"}, Csc, {0.2, 2.9}},
      {{"cot"}, Cot, {0.2, 2.9}},
      {{"cbrt"}, [](double a) { return std::cbrt(a); }, {0.01, 30}},
  };
  return functions;
}

// The ways of writing f applied to u, with what they mean.
struct Form {
  std::string pattern;  // F is the function's name
  std::function<double(double (*f)(double), double u, double v)> hand;
};

const std::vector<Form>& Forms() {
  static const std::vector<Form> forms = {
      {"F(u)", [](auto f, double u, double) { return f(u); }},
      {"np.F(u)", [](auto f, double u, double) { return f(u); }},
      {"math.F( u )", [](auto f, double u, double) { return f(u); }},
      {"numpy.F(u)", [](auto f, double u, double) { return f(u); }},
      {"F u", [](auto f, double u, double) { return f(u); }},
      {"3F(u)", [](auto f, double u, double) { return 3 * f(u); }},
      {"2 F(u) v", [](auto f, double u, double v) { return 2 * f(u) * v; }},
      {"F(u)**2", [](auto f, double u, double) { return f(u) * f(u); }},
      {"F(u)^2 - v", [](auto f, double u, double v) { return f(u) * f(u) - v; }},
      {"-F(u)", [](auto f, double u, double) { return -f(u); }},
      {"v*-F(u)", [](auto f, double u, double v) { return v * -f(u); }},
      {"F(U)/(1+v^2)", [](auto f, double u, double v) { return f(u) / (1 + v * v); }},
  };
  return forms;
}

std::string Replaced(std::string pattern, const std::string& name) {
  return pattern.replace(pattern.find('F'), 1, name);
}

TEST(Translate, EveryFunctionNameInEveryForm) {
  std::vector<Case> cases;
  for (const Function& function : Functions())
    for (const std::string& name : function.names)
      for (const Form& form : Forms()) {
        const auto f = function.hand;
        const auto hand = form.hand;
        cases.push_back({Replaced(form.pattern, name),
                         [f, hand](double u, double v) { return hand(f, u, v); },
                         function.domain, Range{-2, 2}});
      }
  ASSERT_GT(cases.size(), 400u);
  CheckAll(cases);
}

TEST(Translate, FunctionsOfTwoValuesTakeTheCommaBetweenThem) {
  CheckAll({
      {"hypot(u, v)", [](double u, double v) { return std::hypot(u, v); }},
      {"np.hypot(u,v)", [](double u, double v) { return std::hypot(u, v); }},
      {"hypot(3,4) u", [](double u, double) { return 5 * u; }},
      {"min(u, v)", [](double u, double v) { return std::min(u, v); }, {1, 3}, {1, 3}},
      {"max(u,v) + 1", [](double u, double v) { return std::max(u, v) + 1; }, {1, 3}, {1, 3}},
      // Inside min the comma separates; in parentheses within it, or in a
      // function of one, it is a decimal comma again.
      {"min(1,5)", [](double, double) { return 1.0; }},
      {"min((1,5), 2)", [](double, double) { return 1.5; }},
      {"max(sin(1,5), 0)", [](double, double) { return std::sin(1.5); }},
      {"1,5u", [](double u, double) { return 1.5 * u; }},
      {"sin(1,5)", [](double, double) { return std::sin(1.5); }},
      {"pow(u, 3)", [](double u, double) { return u * u * u; }},
      {"math.pow(u, v)", [](double u, double v) { return std::pow(u, v); }, {0.5, 3}},
      // Values of very different size: (a+b-|a-b|)/2 keeps only the larger
      // one's rounding.
      {"min(u, 1e-9 v)", [](double u, double v) { return std::min(u, 1e-9 * v); }, {1, 3}, {1, 3},
       true},
  });
}

// ---------------------------------------------------------------------------
// The constructs one by one, nested and combined.

TEST(Translate, PowersSignsAndBlanks) {
  CheckAll({
      {"2^3^2", [](double, double) { return 64.0; }},
      {"2**3**2", [](double, double) { return 512.0; }},
      {"-2**2", [](double, double) { return -4.0; }},
      {"-2^2", [](double, double) { return -4.0; }},
      {"(-2)**2", [](double, double) { return 4.0; }},
      {"2^3**2", [](double, double) { return 64.0; }},
      {"2**3^2", [](double, double) { return 512.0; }},
      {"u ** 2 + v ** 2", [](double u, double v) { return u * u + v * v; }},
      {"u**-1", [](double u, double) { return 1 / u; }, {0.5, 3}},
      {"u^-1", [](double u, double) { return 1 / u; }, {0.5, 3}},
      {"u^-v", [](double u, double v) { return std::pow(u, -v); }, {0.5, 3}},
      {"2**-u**2", [](double u, double) { return std::pow(2, -(u * u)); }},
      {"2*-u", [](double u, double) { return -2 * u; }},
      {"u*+2", [](double u, double) { return 2 * u; }},
      {"u - -v", [](double u, double v) { return u + v; }},
      {"u+-v*2", [](double u, double v) { return u - 2 * v; }},
      {"--u", [](double u, double) { return u; }},
      {"+u", [](double u, double) { return u; }},
      {"-u*v", [](double u, double v) { return -u * v; }},
      {"-u-v", [](double u, double v) { return -u - v; }},
      {"  u\t+ v  ", [](double u, double v) { return u + v; }},
      {"u/v/2", [](double u, double v) { return u / v / 2; }, {-2, 2}, {0.5, 2}},
      {"u²+v³", [](double u, double v) { return u * u + v * v * v; }},
      {"2^3²", [](double, double) { return 512.0; }},
      {"-u²", [](double u, double) { return -u * u; }},
      {"u−v", [](double u, double v) { return u - v; }},
      {"u·v", [](double u, double v) { return u * v; }},
      {"u×v", [](double u, double v) { return u * v; }},
      {"u÷v", [](double u, double v) { return u / v; }, {-2, 2}, {0.5, 2}},
      {"u ⋅ v", [](double u, double v) { return u * v; }},
      {"e^(-u^2)", [](double u, double) { return std::exp(-u * u); }},
      {"e**u", [](double u, double) { return std::exp(u); }},
      {"e", [](double, double) { return std::numbers::e; }},
      {"%e u", [](double u, double) { return std::numbers::e * u; }},
      {"(1 + u) ^ (1/2)", [](double u, double) { return std::sqrt(1 + u); }, {0.5, 3}},
  });
}

TEST(Translate, NumbersWithABarePointOrAnExponent) {
  CheckAll({
      {".5", [](double, double) { return 0.5; }},
      {"5.", [](double, double) { return 5.0; }},
      {"2*.5u", [](double u, double) { return u; }},
      {"1e-3", [](double, double) { return 1e-3; }},
      {"1E3 u", [](double u, double) { return 1000 * u; }},
      {"2.5E+4", [](double, double) { return 2.5e4; }},
      {"1.5e-7 + u", [](double u, double) { return 1.5e-7 + u; }},
      {"0.1e1", [](double, double) { return 1.0; }},
      {"123.456e-2", [](double, double) { return 1.23456; }},
      {"6.02214076e23", [](double, double) { return 6.02214076e23; }},
      {"1e-310", [](double, double) { return 1e-310; }, {}, {}, true},
      {"4.9e-324 + 1", [](double, double) { return 1.0; }},
      {"1e-400 + 1", [](double, double) { return 1.0; }},
      {"2e-u", [](double u, double) { return 2 * std::numbers::e - u; }},
      {"2e", [](double, double) { return 2 * std::numbers::e; }},
      {"1,5", [](double, double) { return 1.5; }},
  });
}

TEST(Translate, NumbersReadToTheTypedValueExactly) {
  // The decimal written out is the typed number itself, so it reads to the
  // Double the C library reads the typed text to, bit for bit.
  for (const char* typed : {".1", "1e-3", "2.5E+4", "3.14159e0", "7e22", "1.7976931348623157e308",
                            "2.2250738585072014e-308", "5e-324", "0.30000000000000004e0"}) {
    const std::string formula = Translated(typed);
    formula::TPostfixCode code;
    ASSERT_EQ(formula::CompileFormula(formula, code), formula::TMessage::None) << formula;
    EXPECT_EQ(code[0].Code, '$') << typed;
    EXPECT_EQ(code[0].Value, std::strtod(typed, nullptr)) << typed << " -> " << formula;
  }
}

TEST(Translate, ProductsWithoutAStar) {
  CheckAll({
      {"3 sin(u) cos(v)", [](double u, double v) { return 3 * std::sin(u) * std::cos(v); }},
      {"3sin(u)", [](double u, double) { return 3 * std::sin(u); }},
      {"2pi", [](double, double) { return 2 * kPi; }},
      {"2π u", [](double u, double) { return 2 * kPi * u; }},
      {"%pi/2", [](double, double) { return kPi / 2; }},
      {"(u+1)(v-1)", [](double u, double v) { return (u + 1) * (v - 1); }},
      {"2u", [](double u, double) { return 2 * u; }},
      {"2 u v", [](double u, double v) { return 2 * u * v; }},
      {"uv", [](double u, double v) { return u * v; }},
      {"pir", [](double u, double) { return kPi * u; }},
      {"(1/3)u(1+v)", [](double u, double v) { return (1.0 / 3) * u * (1 + v); }},
      {"1/2u", [](double u, double) { return 0.5 * u; }},
      {"u(v+1)", [](double u, double v) { return u * (v + 1); }},
      {"2(u)(v)", [](double u, double v) { return 2 * u * v; }},
      {"u 2", [](double u, double) { return 2 * u; }},
      {"SIN(R)COS(S)", [](double u, double v) { return std::sin(u) * std::cos(v); }},
      {"2R", [](double u, double) { return 2 * u; }},
      {"sin(u)cos(v)", [](double u, double v) { return std::sin(u) * std::cos(v); }},
      {"2 exp(u)", [](double u, double) { return 2 * std::exp(u); }},
      {"2exp(u)", [](double u, double) { return 2 * std::exp(u); }},
  });
}

TEST(Translate, FunctionsWithoutParentheses) {
  CheckAll({
      {"sin u", [](double u, double) { return std::sin(u); }},
      {"sin 2u", [](double u, double) { return std::sin(2 * u); }},
      {"sin u cos v", [](double u, double v) { return std::sin(u) * std::cos(v); }},
      {"sinu", [](double u, double) { return std::sin(u); }},
      {"cos u^2", [](double u, double) { return std::cos(u * u); }},
      {"cos u²", [](double u, double) { return std::cos(u * u); }},
      {"exp -u", [](double u, double) { return std::exp(-u); }},
      {"sin pi u", [](double u, double) { return std::sin(kPi * u); }},
      {"sin u + v", [](double u, double v) { return std::sin(u) + v; }},
      {"sin u (1+v)", [](double u, double v) { return std::sin(u) * (1 + v); }},
      {"sqrt 2", [](double, double) { return std::sqrt(2.0); }},
      {"ln u/2", [](double u, double) { return std::log(u) / 2; }, {0.5, 3}},
  });
}

TEST(Translate, NestedAndCombined) {
  CheckAll({
      {"np.sin(np.sqrt(u**2 + v**2))",
       [](double u, double v) { return std::sin(std::sqrt(u * u + v * v)); }},
      {"cosh(sinh(u)/2)", [](double u, double) { return std::cosh(std::sinh(u) / 2); }, {0.5, 2}},
      {"log(1 + exp(-u²)) · 2", [](double u, double) { return std::log(1 + std::exp(-u * u)) * 2; }},
      {"sqrt(hypot(u, v)) - cbrt(1 + u^2)",
       [](double u, double v) { return std::sqrt(std::hypot(u, v)) - std::cbrt(1 + u * u); }},
      {"max(sin u, cos v) ** 2",
       [](double u, double v) { return std::pow(std::max(std::sin(u), std::cos(v)), 2); },
       {0.2, 1.2}, {0.2, 1.2}},
      {"−(1 − u²)·e^(−v²/2)",
       [](double u, double v) { return -(1 - u * u) * std::exp(-v * v / 2); }},
      {"atan(v/u) + 2,5", [](double u, double v) { return std::atan(v / u) + 2.5; }, {0.5, 2}},
      {"fa(4) u + sqr(v)", [](double u, double v) { return 24 * u + v * v; }},
      {"tanh(u) cosh(u)", [](double u, double) { return std::sinh(u); }, {0.5, 3}},
      {"1/(1 + e^-u)", [](double u, double) { return 1 / (1 + std::exp(-u)); }},
      {"log10(u) + log2(v)", [](double u, double v) { return std::log10(u) + std::log2(v); },
       {0.5, 9}, {0.5, 9}},
  });
}

TEST(Translate, TheCancellationsOfWrittenOutFunctions) {
  // Near 0, (exp(a)-exp(-a))/2 subtracts nearly equal terms: right to an
  // absolute 1e-12 but not relative.
  CheckAll({
      {"sinh(u)", [](double u, double) { return std::sinh(u); }, {-0.3, 0.3}, {}, true},
      {"tanh(u)", [](double u, double) { return std::tanh(u); }, {-0.3, 0.3}, {}, true},
      {"asinh(u)", [](double u, double) { return std::asinh(u); }, {-3, 0.3}, {}, true},
      {"atanh(u)", [](double u, double) { return std::atanh(u); }, {-0.2, 0.2}, {}, true},
  });
}

// ---------------------------------------------------------------------------
// Surfaces copied from where people find them, with u and v as typed there.

TEST(Translate, SurfacesFromDemosAndEncyclopaediaPages) {
  CheckAll({
      // gnuplot demo surface2.dem, "Parametric Torus".
      {"(1-0.2*cos(v))*cos(u)", [](double u, double v) { return (1 - 0.2 * std::cos(v)) * std::cos(u); }},
      {"(1-0.2*cos(v))*sin(u)", [](double u, double v) { return (1 - 0.2 * std::cos(v)) * std::sin(u); }},
      {"0.2*sin(v)", [](double, double v) { return 0.2 * std::sin(v); }},
      // gnuplot demo surface2.dem, "Parametric Sphere".
      {"cos(u)*cos(v)", [](double u, double v) { return std::cos(u) * std::cos(v); }},
      {"cos(u)*sin(v)", [](double u, double v) { return std::cos(u) * std::sin(v); }},
      // gnuplot demo surface2.dem, "Interlocking Tori".
      {"cos(u)+.5*cos(u)*cos(v)", [](double u, double v) { return std::cos(u) + .5 * std::cos(u) * std::cos(v); }},
      {"sin(u)+.5*sin(u)*cos(v)", [](double u, double v) { return std::sin(u) + .5 * std::sin(u) * std::cos(v); }},
      {".5*sin(v)", [](double, double v) { return .5 * std::sin(v); }},
      {"1+cos(u)+.5*cos(u)*cos(v)", [](double u, double v) { return 1 + std::cos(u) + .5 * std::cos(u) * std::cos(v); }},
      // matplotlib gallery, mplot3d/surface3d.py: Z = np.sin(np.sqrt(X**2 + Y**2)).
      {"np.sin(np.sqrt(u**2 + v**2))", [](double u, double v) { return std::sin(std::sqrt(u * u + v * v)); }},
      // matplotlib gallery, mplot3d/surface3d_2.py: a sphere of radius 10.
      {"10 * np.cos(u) * np.sin(v)", [](double u, double v) { return 10 * std::cos(u) * std::sin(v); }},
      // Wikipedia, "Möbius strip": x = (1 + v/2 cos(u/2)) cos u, and so on.
      {"(1 + v/2 cos(u/2)) cos u", [](double u, double v) { return (1 + v / 2 * std::cos(u / 2)) * std::cos(u); }},
      {"(1 + v/2 cos(u/2)) sin u", [](double u, double v) { return (1 + v / 2 * std::cos(u / 2)) * std::sin(u); }},
      {"v/2 sin(u/2)", [](double u, double v) { return v / 2 * std::sin(u / 2); }},
      // Wikipedia, "Enneper surface".
      {"u - u³/3 + u v²", [](double u, double v) { return u - u * u * u / 3 + u * v * v; }},
      {"v - v³/3 + v u²", [](double u, double v) { return v - v * v * v / 3 + v * u * u; }},
      {"u² − v²", [](double u, double v) { return u * u - v * v; }},
      // Wikipedia, "Catenoid" (c = 1).
      {"cosh(v) cos(u)", [](double u, double v) { return std::cosh(v) * std::cos(u); }},
      {"cosh v sin u", [](double u, double v) { return std::cosh(v) * std::sin(u); }},
      // Wikipedia, "Dini's surface" (a = 1, b = 0.2).
      {"cos u sin v", [](double u, double v) { return std::cos(u) * std::sin(v); }},
      {"cos(v) + ln(tan(v/2)) + 0.2u", [](double u, double v) { return std::cos(v) + std::log(std::tan(v / 2)) + 0.2 * u; }, {-2, 2}, {0.3, 2.8}},
      // Wikipedia, "Monkey saddle": z = x³ − 3xy².
      {"u³ − 3u v²", [](double u, double v) { return u * u * u - 3 * u * v * v; }},
      // Wikipedia, "Torus": ((R + r cos θ) cos φ) with R = 2, r = 1.
      {"(2 + cos v) cos u", [](double u, double v) { return (2 + std::cos(v)) * std::cos(u); }},
      // Wikipedia, "Gaussian function", two-dimensional with σ = 1.
      {"exp(-(u^2 + v^2)/2)", [](double u, double v) { return std::exp(-(u * u + v * v) / 2); }},
      // Wikipedia, "Helicoid".
      {"u cos(v)", [](double u, double v) { return u * std::cos(v); }},
      {"u·sin(v)", [](double u, double v) { return u * std::sin(v); }},
  });
}

}  // namespace
}  // namespace notation
