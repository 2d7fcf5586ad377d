// SPDX-License-Identifier: GPL-3.0-or-later
// The help card's formulas say what they do: each example on it is read as
// the card says.

#include <gtest/gtest.h>

#include <string>

#include "formula/Formula.h"
#include "notation/Card.h"
#include "notation/Notation.h"

namespace notation {
namespace {

TEST(FormulaCard, ItsExamplesReadAsItSays) {
  const std::string card(FormulaCard());
  // In the formula language, as typed.
  for (const char* formula : {"sin(r)*(4+2*cos(s))", "cos(r)*(4+2*cos(s))", "2*sin(s)", "sin(r)",
                              "sqr(cos(s))", "-r*s", "2*(-3)", "2^3^2"}) {
    EXPECT_NE(card.find(formula), std::string::npos) << formula;
    EXPECT_TRUE(SystemReads(formula)) << formula;
  }
  // In common notation, with the translations the card gives.
  const std::pair<const char*, const char*> common[] = {
      {"3 sin(u) cos(v)", "3*sin(r)*cos(s)"}, {"sin u cos v", "sin(r)*cos(s)"},
      {"2**3**2", "2^(3^2)"},                {"e^u", "exp(r)"},
  };
  for (const auto& [typed, translated] : common) {
    EXPECT_NE(card.find(typed), std::string::npos) << typed;
    EXPECT_EQ(std::get<std::string>(Translate(typed)), translated) << typed;
  }
  for (const char* typed : {"cos u cos v", "cos u sin v", "sin u", "np.sin(np.sqrt(u**2 + v**2))",
                            "2pi", "(u+1)(v-1)", "hypot(u, v)", "pow(u, 3)", "np.sin",
                            "u^-1", "2*-u", ".5", "2.5E+4"}) {
    EXPECT_NE(card.find(typed), std::string::npos) << typed;
  }
  for (const char* typed : {"cos u cos v", "np.sin(np.sqrt(u**2 + v**2))", "2pi", "(u+1)(v-1)",
                            "hypot(u, v)", "pow(u, 3)", "u^-1", "2*-u", "1e-3", "u²"}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(Translate(typed))) << typed;
  }
  EXPECT_EQ(std::get<double>(ConstantValue("2.5E+4")), 25000);
  for (const char* refused : {"floor(u)", "mod(u, 2)", "atan2(u, v)", "sign(u)"})
    EXPECT_TRUE(std::holds_alternative<TRefusal>(Translate(refused))) << refused;
  EXPECT_EQ(std::get<double>(ConstantValue("2**3**2")), 512);
  EXPECT_EQ(std::get<double>(ConstantValue("2^3^2")), 64);
}

}  // namespace
}  // namespace notation
