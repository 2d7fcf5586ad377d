// SPDX-License-Identifier: GPL-3.0-or-later
// What common notation refuses, with its words and place; and formulas the
// formula language reads, which come back as typed.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "formula/Formula.h"
#include "notation/Notation.h"

namespace notation {
namespace {

constexpr std::size_t kAnywhere = std::string::npos;

struct RefusalCase {
  std::string typed;
  std::string says;  // a part of the message
  std::size_t position;
};

// `part` n times over: a formula of a million characters.
std::string Repeated(const std::string& part, int n) {
  std::string text;
  for (int k = 0; k < n; ++k) text += part;
  return text;
}

TEST(Translate, RefusesWithAdviceAndPlace) {
  const RefusalCase cases[] = {
      {"floor(u)", "no rounding", 0},
      {"2 + ceil(v)", "no rounding", 4},
      {"mod(u, 2)", "no remainder", 0},
      {"u % 2", "no remainder", 2},
      {"atan2(v, u)", "2*arctan(y/(sqrt(x^2+y^2)+x))", 0},
      {"np.arctan2(v, u)", "2*arctan", 3},
      {"sign(u)", "x/abs(x)", 0},
      {"u > 0", "no conditions", 2},
      {"where(u, 1, 2)", "no conditions", 0},
      {"u if v else 1", "no conditions", 2},
      {"theta + 1", "unknown name \"theta\": the parameters are u and v (or r and s)", 0},
      {"2 + np.ones(u)", "unknown name \"ones\"", 7},
      {"u!", "fa(n)", 1},
      {"[u]", "( and )", 0},
      {"1 +", "ends where a value is missing", 3},
      {"(u + 1", "( is not closed", 0},
      {"sin(u", "( is not closed", 3},
      {"u)", ") has no ( before it", 1},
      {"2 3", "two numbers side by side", 2},
      {"1.2.3", "at most one decimal point", 3},
      {"1,2,3", "at most one decimal comma", 3},
      {"2,55.", "at most one decimal comma or point", 1},
      {"hypot(1,5, 2)", "comma separates them", 9},
      {"hypot(u)", "takes two values", 7},
      {"min u, v", "takes two values", 4},
      {"sin", "needs its argument", 3},
      {"sin^2(u)", "write sin(u)^2", 3},
      {"u, v", "decimal comma between two digits", 1},
      {"1e999", "too large", 0},
      {"u ∈ v", "not part of a formula", 2},
      {"*u", "value is missing before this operator", 0},
      {"np.", "name must follow", 3},
      {"tanh(tanh(tanh(tanh(tanh(u)))))", "more than 255 steps", 0},
      {std::string(300, '(') + "u" + std::string(300, ')'), "nested too deeply", kAnywhere},
      // Found by fuzzing: within 255 steps, but each sign and parenthesis
      // takes a place on the compiler's operator stack.
      {"1e-4*(" + std::string(140, '-') + "2)", "nested too deeply for the formula language", 0},
      // Chains a million characters long, one operation after another, are
      // refused as too long, however the reader links them.
      {Repeated("u+", 500000) + "u", "more than 255 steps", 0},
      {Repeated("(u)", 333333), "more than 255 steps", 0},
  };
  for (const RefusalCase& c : cases) {
    const std::variant<std::string, TRefusal> t = Translate(c.typed);
    ASSERT_TRUE(std::holds_alternative<TRefusal>(t)) << c.typed << " -> " << std::get<0>(t);
    const TRefusal& refusal = std::get<TRefusal>(t);
    EXPECT_NE(refusal.message.find(c.says), std::string::npos) << c.typed << ": " << refusal.message;
    if (c.position != kAnywhere) {
      EXPECT_EQ(refusal.position, c.position) << c.typed << ": " << refusal.message;
    }
  }
}

TEST(Translate, WritesTheFewestParentheses) {
  const std::pair<const char*, const char*> cases[] = {
      {"3 sin(u) cos(v)", "3*sin(r)*cos(s)"},
      {"2**3**2", "2^(3^2)"},
      {"-2**2", "-2^2"},
      {"2*-u", "2*(-r)"},
      {"u^-1", "r^(-1)"},
      {"(u+1)(v-1)", "(r+1)*(s-1)"},
      {"u-(v-1)", "r-(s-1)"},
      {"(u-v)-1", "r-s-1"},
      {"(-u)^2", "(-r)^2"},
      {"np.cosh(u)", "(exp(r)+exp(-r))/2"},
      {"cosh(u+v)", "(exp(r+s)+exp(-(r+s)))/2"},
      {"e^(u v)", "exp(r*s)"},
      {"1e-3", "0.001"},
      {"2.5E+4", "25000"},
      {".5u", "0.5*r"},
  };
  for (const auto& [typed, written] : cases) {
    const std::variant<std::string, TRefusal> t = Translate(typed);
    ASSERT_TRUE(std::holds_alternative<std::string>(t)) << typed << ": " << std::get<1>(t).message;
    EXPECT_EQ(std::get<std::string>(t), written) << typed;
  }
}

// The string literals of a test source file: the formulas it tries.
std::set<std::string> Literals(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  const std::string source = text.str();
  std::set<std::string> literals;
  static const std::regex literal("\"([^\"\\\\\\n]*)\"");
  for (auto it = std::sregex_iterator(source.begin(), source.end(), literal);
       it != std::sregex_iterator(); ++it)
    literals.insert((*it)[1].str());
  return literals;
}

bool SameCode(std::string_view a, std::string_view b) {
  formula::TPostfixCode ca, cb;
  if (formula::CompileFormula(a, ca) != formula::TMessage::None) return false;
  if (formula::CompileFormula(b, cb) != formula::TMessage::None) return false;
  for (std::size_t i = 0; i < ca.size(); ++i)
    if (ca[i].Code != cb[i].Code || std::memcmp(&ca[i].Value, &cb[i].Value, sizeof(double)) != 0)
      return false;
  return true;
}

// Every formula of the formula tests that the formula language reads comes
// back as typed, and the common reader alone, asked to read it, writes one
// that compiles to the same code, bit for bit.
TEST(Translate, FormulasTheLanguageReadsAreTheirOwnTranslation) {
  std::size_t read = 0;
  for (const char* file : {"encoder_test.cpp", "compiler_test.cpp", "evaluator_test.cpp",
                           "compile_stop_test.cpp", "builtins_test.cpp", "allocation_test.cpp",
                           "long_power_test.cpp", "function_memo_test.cpp"}) {
    const std::set<std::string> literals = Literals(std::string(TESSALINE_TEST_SOURCES) + "/formula/" + file);
    for (const std::string& formula : literals) {
      if (!SystemReads(formula)) continue;
      ++read;
      const std::variant<std::string, TRefusal> t = Translate(formula);
      ASSERT_TRUE(std::holds_alternative<std::string>(t)) << formula;
      EXPECT_EQ(std::get<std::string>(t), formula);
      const std::variant<std::string, TRefusal> rewritten = Rewrite(formula);
      ASSERT_TRUE(std::holds_alternative<std::string>(rewritten))
          << formula << ": " << std::get<TRefusal>(rewritten).message;
      EXPECT_TRUE(SameCode(formula, std::get<std::string>(rewritten)))
          << formula << " -> " << std::get<std::string>(rewritten);
    }
  }
  EXPECT_GT(read, 80u);
}

TEST(ConstantValue, ConstantExpressionsAndWhatIsNotOne) {
  const std::pair<const char*, double> values[] = {
      {"2pi", 2 * 3.141592653589793}, {"pi/2", 3.141592653589793 / 2}, {"-3.5e-1", -0.35},
      {"sqrt(2)", 1.4142135623730951}, {"2*π", 6.283185307179586},    {"6.28", 6.28},
  };
  for (const auto& [typed, value] : values) {
    const std::variant<double, TRefusal> got = ConstantValue(typed);
    ASSERT_TRUE(std::holds_alternative<double>(got)) << typed;
    EXPECT_NEAR(std::get<double>(got), value, 1e-15 * std::abs(value)) << typed;
  }
  for (const char* typed : {"2u", "r", "1/0", "ln(0)", "sin(", "abc", "x+1"})
    EXPECT_TRUE(std::holds_alternative<TRefusal>(ConstantValue(typed))) << typed;
}

}  // namespace
}  // namespace notation
