// SPDX-License-Identifier: GPL-3.0-or-later
// Formulas put together at random from the pieces people type: whatever the
// common reader accepts, its translation compiles into code that runs to
// one value, and a formula the formula language reads comes back as typed
// and, read by the common reader alone, compiles to the same code.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "formula/Formula.h"
#include "notation/Notation.h"

namespace notation {
namespace {

const std::vector<std::string>& Pieces() {
  static const std::vector<std::string> pieces = {
      "u", "v", "r", "s", "R", "S", "x", "2", "3", "0.5", ".5", "5.", "1e-3", "2,5", ",", "pi",
      "π", "e", "+", "-", "*", "/", "^", "**", "(", ")", "(", ")", " ", "sin", "cos(", "exp(",
      "sqrt(", "ln(", "log10(", "cosh(", "tanh(", "asinh(", "hypot(", "min(", "max(", "pow(",
      "np.", "math.", "²", "³", "−", "·", "×", "sqr(", "fa(", "abs(", "arctan(", "SIN(",
      "floor(", "theta", "%pi", "cbrt(", "sec(", "atanh(",
  };
  return pieces;
}

bool SameCode(const formula::TPostfixCode& a, const formula::TPostfixCode& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].Code != b[i].Code || std::memcmp(&a[i].Value, &b[i].Value, sizeof(double)) != 0)
      return false;
  return true;
}

TEST(RandomFormulas, TranslationsCompileAndTheLanguagesOwnComeBack) {
  std::mt19937 random(31);
  std::uniform_int_distribution<std::size_t> piece(0, Pieces().size() - 1);
  std::uniform_int_distribution<int> length(1, 12);
  int translated = 0, own = 0;
  std::vector<std::string> lenient;
  for (int n = 0; n < 60000; ++n) {
    std::string typed;
    for (int k = length(random); k > 0; --k) typed += Pieces()[piece(random)];
    const std::variant<std::string, TRefusal> t = Translate(typed);
    if (const TRefusal* refusal = std::get_if<TRefusal>(&t)) {
      ASSERT_FALSE(refusal->message.empty()) << typed;
      ASSERT_LE(refusal->position, typed.size()) << typed;
      continue;
    }
    ++translated;
    const std::string& formula = std::get<std::string>(t);
    formula::TPostfixCode code;
    ASSERT_EQ(formula::CompileFormula(formula, code), formula::TMessage::None)
        << typed << " -> " << formula;
    ASSERT_TRUE(formula::WellFormed(code)) << typed << " -> " << formula;
    if (!SystemReads(typed)) continue;
    ++own;
    ASSERT_EQ(formula, typed);
    // The formula language also reads a few texts only by its operator
    // stack's leniency: exp()s as exp(s), 0.5s- as 0.5-s, /2S as 2/S.
    // Common notation refuses those; they are their own translation all
    // the same.
    const std::variant<std::string, TRefusal> rewritten = Rewrite(typed);
    if (!std::holds_alternative<std::string>(rewritten)) {
      lenient.push_back(typed);
      continue;
    }
    formula::TPostfixCode again;
    ASSERT_EQ(formula::CompileFormula(std::get<std::string>(rewritten), again),
              formula::TMessage::None);
    ASSERT_TRUE(SameCode(code, again)) << typed << " -> " << std::get<std::string>(rewritten);
  }
  // The pieces make formulas of every kind: enough of both to mean something.
  EXPECT_GT(translated, 1500);
  EXPECT_GT(own, 150);
  EXPECT_LT(lenient.size(), own / 20u) << lenient.front();
}

}  // namespace
}  // namespace notation
