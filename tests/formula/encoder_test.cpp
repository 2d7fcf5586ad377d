// SPDX-License-Identifier: GPL-3.0-or-later
// Checking and encoding of typed formula text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/Formula.h"

namespace formula {
namespace {

struct EncodeCase {
  std::string formula;
  std::string encoded;  // or "Chybny vyraz"
};

// EncodeFormula returns nothing for a rejected text, and this message then takes its place, so one
// column can hold both outcomes. It can't be mistaken for an encoding, since it contains a blank,
// which the language rejects.
const std::string kRejected(MessageText(TMessage::BadExpression));

// Codes in expected texts are split from a following digit ("\xC7" "3"),
// which a hexadecimal escape would otherwise swallow.
void ExpectEncodings(const std::vector<EncodeCase>& cases) {
  for (const EncodeCase& c : cases)
    EXPECT_EQ(EncodeFormula(c.formula).value_or(kRejected), c.encoded) << c.formula;
}

// A run of letters is matched whole, so SQRT gives its own code and not that of SQR followed by a
// T. PI may be followed directly by a digit, which a function's name may not.
TEST(EncodeFormula, FunctionNamesBecomeTheirCodesInEitherCase) {
  ExpectEncodings({
      {"sin(r)*(4+2*cos(s))", "\xC8(R)*(4+2*\xC9(S))"},
      {"2*sin(s)", "2*\xC8(S)"},
      {"Sqrt(x)", "\xCF(X)"},
      {"SQRT(X)", "\xCF(X)"},
      {"abs(k)", "\xD0(K)"},
      {"sqr(n)", "\xCE(N)"},
      {"arctan(t)", "\xCC(T)"},
      {"arcsin(y)", "\xD1(Y)"},
      {"arccos(z)", "\xD2(Z)"},
      {"exp(r)", "\xCA(R)"},
      {"ln(s)", "\xCB(S)"},
      {"tan(r)", "\xCD(R)"},
      {"fa(r)", "\xD3(R)"},
      {"PI", "P"},
      {"pi*2", "P*2"},
      {"PI2", "P2"},
      {"PI(2)", "P(2)"},
      {"S*R", "S*R"},
      {"S*N", "S*N"},
      {"S+R", "S+R"},
  });
}

// A minus here gets a code of its own, so that later steps can tell negation from subtraction; a
// plus is dropped. After another operator or sign both are refused: "2*-3" has to be typed as
// "2*(-3)".
TEST(EncodeFormula, SignsAtTheStartOrAfterAParenthesis) {
  ExpectEncodings({
      {"-3", "\xC7" "3"},
      {"2*(-3)", "2*(\xC7" "3)"},
      {"2^(-1)", "2^(\xC7" "1)"},
      {"-(-3)", "\xC7(\xC7" "3)"},
      {"+3", "3"},
      {"(+3)", "(3)"},
      {"2+(+3)", "2+(3)"},
      {"2*-3", kRejected},
      {"2^-1", kRejected},
      {"--3", kRejected},
      {"1-+2", kRejected},
      {"(1+)", kRejected},
  });
}

TEST(EncodeFormula, NumbersAndPoints) {
  ExpectEncodings({
      {"1,5", "1.5"},
      {"1.5", "1.5"},
      {"1..2", "1..2"},   // rejected later, by the compiler
      {"1.2.3", "1.2.3"},
      {".5", kRejected},
      {"5.", kRejected},
      {"2*.5", kRejected},
      {"1E5", kRejected},
  });
}

// Letters side by side are one name, never a product: "RS" is refused although R and S are both
// variables.
TEST(EncodeFormula, RejectsCharactersAndLetterRunsOutsideTheLanguage) {
  ExpectEncodings({
      {"", kRejected},
      {"1 + 2", kRejected},
      {"SIN R", kRejected},
      {"1\t2", kRejected},
      {"D", kRejected},
      {"A", kRejected},
      {"1_2", kRejected},       // '_' lies just above '^'
      {"1&2", kRejected},       // '&' lies just below '('
      {"r\xC3\xA1", kRejected},  // a UTF-8 letter
      {"SINR", kRejected},
      {"SIN2", kRejected},
      {"COSS(R)", kRejected},
      {"E(1)", kRejected},
      {"RS", kRejected},
      {"XY", kRejected},
  });
}

// ")(" has one of each and passes, while "((1)" has two against one and fails. The order is left
// to CompileFormula, which rejects the first as well.
TEST(EncodeFormula, OnlyTheCountsOfParenthesesAreChecked) {
  ExpectEncodings({
      {"((1)", kRejected},
      {")(", ")("},
      {"(1))(", "(1))("},
  });
}

// "+" encodes to an empty text, which is a success and differs from the rejection of an empty
// input. In "2EXP(1)" the E after the digit begins a name, not an exponent.
TEST(EncodeFormula, IncompleteExpressionsPassThrough) {
  ExpectEncodings({
      {"*2", "*2"},
      {"(*2)", "(*2)"},
      {"1+", "1+"},
      {"-", "\xC7"},
      {"()", "()"},
      {"SIN()", "\xC8()"},
      {"+", ""},
      {"2R", "2R"},
      {"3(2)", "3(2)"},
      {"2EXP(1)", "2\xCA(1)"},
  });
}

}  // namespace
}  // namespace formula
