// SPDX-License-Identifier: GPL-3.0-or-later
// Compiling formulas into postfix code, and reading lexemes.

#include <gtest/gtest.h>

#include <string>

#include "formula/Formula.h"

namespace formula {
namespace {

// `before` n times, then `middle`, then `after` n times.
std::string Wrapped(const std::string& before, const std::string& middle, const std::string& after,
                    int n) {
  // Wrapped("(", "1", ")", 2) gives "((1))"; with n = 0 only the middle is left.
  std::string text;
  for (int i = 0; i < n; ++i) text += before;
  text += middle;
  for (int i = 0; i < n; ++i) text += after;
  return text;
}

// The compiled code is a member so that a test can fill it before compiling or look at single
// items afterwards. The cases of one test share it, so each compilation has to replace what the
// one before it left.
class Compiler : public ::testing::Test {
 protected:
  // The compiled items separated by blanks, or the compiler's message.
  std::string Compiled(const std::string& formula) {
    const TMessage message = CompileFormula(formula, code);
    return message == TMessage::None ? DumpCode(code, " ") : std::string(MessageText(message));
  }

  TPostfixCode code;
};

struct CompileCase {
  std::string formula;
  std::string compiled;  // items, or the message
};

// Operators of equal rank group from the left, powers too: 2^3^2 is (2^3)^2 = 64, not 2^9 = 512. A
// leading minus ranks below * and ^ but is applied before a following + or -, so -2^2 is -4 and
// -R-S negates R alone. Numbers are dumped with up to 17 significant digits, hence the long form
// of 0.1.
TEST_F(Compiler, CompilesToPostfixOrder) {
  const CompileCase cases[] = {
      {"sin(r)*(4+2*cos(s))", "R SIN 4 2 S COS * + *"},
      {"cos(r)*(4+2*cos(s))", "R COS 4 2 S COS * + *"},
      {"2*sin(s)", "2 S SIN *"},
      {"2^3^2", "2 3 ^ 2 ^"},
      {"2-3-4", "2 3 - 4 -"},
      {"2/3/4", "2 3 / 4 /"},
      {"-2^2", "2 2 ^ NEG"},
      {"-R*S", "R S * NEG"},
      {"-R-S", "R NEG S -"},
      {"2*(-3)", "2 3 NEG *"},
      {"-2*3+4", "2 3 * NEG 4 +"},
      {"SIN(R)^2", "R SIN 2 ^"},
      {"2^SIN(R)", "2 R SIN ^"},
      {"1+2*3^4", "1 2 3 4 ^ * +"},
      {"abs(x)*sqr(y)*sqrt(z)*arctan(k)", "X ABS Y SQR * Z SQRT * K ARCTAN *"},
      {"arcsin(t)+arccos(n)+exp(r)+ln(s)+tan(x)+fa(y)",
       "T ARCSIN N ARCCOS + R EXP + S LN + X TAN + Y FA +"},
      {"PI", "3.1415926535897931"},
      {"1,5", "1.5"},
      {"0.1", "0.10000000000000001"},
      {"007", "7"},
  };
  for (const CompileCase& c : cases) EXPECT_EQ(Compiled(c.formula), c.compiled) << c.formula;
}

// The compiler reorders items without counting operands, so an operator may lack one and two
// values may stand side by side. Code that compiled is therefore not yet code that can be
// evaluated. A leading plus leaves no item at all.
TEST_F(Compiler, IncompleteExpressionsCompileWithoutMessage) {
  const CompileCase cases[] = {
      {"2R", "2 R"},
      {"PI2", "3.1415926535897931 2"},
      {"SIN(R)COS(S)", "R SIN S COS"},
      {"1+", "1 +"},
      {"*2", "2 *"},
      {"(*2)", "2 *"},
      {"-", "NEG"},
      {"SIN()", "SIN"},
      {"()", ""},
      {"+", ""},
  };
  for (const CompileCase& c : cases) EXPECT_EQ(Compiled(c.formula), c.compiled) << c.formula;
}

TEST_F(Compiler, ReportsRejectedTextBadNumbersAndUnmatchedParentheses) {
  // This is 1e400, beyond the largest double of about 1.8e308.
  const std::string tooLarge = "1" + std::string(400, '0');
  const CompileCase cases[] = {
      {"", "Chybny vyraz"},
      {"1 + 2", "Chybny vyraz"},
      {"((1)", "Chybny vyraz"},
      {")(", "Chybny vyraz"},
      {"(1))(", "Chybny vyraz"},
      {"1..2", "Chybne cislo"},
      {"1.2.3", "Chybne cislo"},
      {tooLarge, "Chybne cislo"},
      {tooLarge + ".5", "Chybne cislo"},
  };
  // The texts ")(" and "(1))(" have as many opening as closing parentheses, so EncodeFormula lets
  // them through and the rejection has to come from the later compiling step.
  for (const CompileCase& c : cases) EXPECT_EQ(Compiled(c.formula), c.compiled) << c.formula;
}

// Underflow is no error, unlike overflow. 1e-401 becomes 0, while 5e-324 still rounds to the
// smallest positive double.
TEST_F(Compiler, NumbersTooSmallForADoubleBecomeZero) {
  EXPECT_EQ(Compiled("0." + std::string(400, '0') + "1"), "0");
  EXPECT_EQ(Compiled("0." + std::string(323, '0') + "5"), "4.9406564584124654e-324");
}

TEST_F(Compiler, EndMarkersFollowTheItems) {
  // Junk in every place first: the loop then proves that the end markers are written up to the
  // array's end, not just left over from a fresh array.
  code.fill({'?', 7});
  ASSERT_EQ(Compiled("R+1"), "R 1 +");
  for (std::size_t i = 3; i < code.size(); ++i) {
    EXPECT_EQ(code[i].Code, '%') << i;
    EXPECT_EQ(code[i].Value, 0) << i;
  }
  EXPECT_EQ(code[0].Value, 0);  // a variable item carries no value
}

// 128 ones joined by "+" need 255 items; a leading minus makes 256.
TEST_F(Compiler, RejectsCodeBeyond255Items) {
  const std::string sum = Wrapped("", "1", "+1", 127);
  EXPECT_EQ(CompileFormula(sum, code), TMessage::None);
  EXPECT_EQ(code[254].Code, '+');
  // The last place still holds an end marker, so the longest code is one item shorter than the
  // array.
  EXPECT_EQ(code[255].Code, '%');
  EXPECT_EQ(Compiled(Wrapped("-", sum, "", 1)), "Chybny vyraz");
}

// Parentheses leave no items, so this limit is separate from the one on the code's length. Each
// "SIN(" keeps two entries waiting, the name and its parenthesis: 127 of them make 254 and fit,
// 128 make 256 and do not.
TEST_F(Compiler, RejectsMoreThan255PendingOperators) {
  EXPECT_EQ(Compiled(Wrapped("(", "1", ")", 255)), "1");
  EXPECT_EQ(Compiled(Wrapped("(", "1", ")", 256)), "Chybny vyraz");
  EXPECT_EQ(Compiled(Wrapped("SIN(", "R", ")", 127)), Wrapped("", "R", " SIN", 127));
  EXPECT_EQ(Compiled(Wrapped("SIN(", "R", ")", 128)), "Chybny vyraz");
}

// Only the variables the code reads count, never the letters of a name.
TEST_F(Compiler, NamesTheVariablesThatStayZeroInTheOrderRead) {
  const CompileCase cases[] = {
      {"sin(r)*(4+2*cos(s))", ""},       {"x*y/4", "XY"},
      {"exp(t)+tan(s)+sqrt(n)", "TN"},   {"z+k*Z-x", "ZKX"},
      {"arcsin(r)+arccos(s)+fa(3)", ""}, {"pi*abs(r)+sqr(s)+ln(r)", ""},
      {"2r", ""},                         {"-(-y)", "Y"},
  };
  for (const CompileCase& c : cases) {
    ASSERT_EQ(CompileFormula(c.formula, code), TMessage::None) << c.formula;
    // A letter is named once, at its first reading: z+k*Z-x reads Z, K, Z, X and gives "ZKX". R
    // and S are left out because they are the parameters.
    EXPECT_EQ(ZeroVariables(code), c.compiled) << c.formula;
  }
}

// The kind is '$' for a number, '#' for a malformed one, and otherwise the character itself.
// Positions count from 1.
struct LexemeCase {
  std::string text;
  int position;
  bool found;
  char kind;
  double value;
  int length;
};

TEST(NextLexeme, ReadsNumbersAndSingleCharacters) {
  // Reading starts wherever the position points, even inside a number: from position 2, "12.5+R"
  // gives 2.5 with length 3. A malformed number is taken whole, so "1.2.3*2" gives length 5 and
  // stops before the "*".
  const LexemeCase cases[] = {
      {"12.5+R", 1, true, '$', 12.5, 4},
      {"12.5+R", 2, true, '$', 2.5, 3},
      {"12.5+R", 5, true, '+', 0, 0},
      {"12.5+R", 6, true, 'R', 0, 0},
      {"12.5+R", 7, false, 0, 0, 0},
      {"", 1, false, 0, 0, 0},
      {"1.2.3*2", 1, true, '#', 0, 5},
      {"\xC8(R)", 1, true, '\xC8', 0, 0},
  };
  for (const LexemeCase& c : cases) {
    TLexeme lexeme;
    ASSERT_EQ(NextLexeme(c.text, c.position, lexeme), c.found) << c.text << " @" << c.position;
    if (!c.found) continue;
    EXPECT_EQ(lexeme.Kind, c.kind) << c.text << " @" << c.position;
    if (c.kind == '$') {
      EXPECT_EQ(lexeme.Value, c.value) << c.text;
    }
    // For a single character the table's length of 0 is only a filler and is not compared.
    if (c.kind == '$' || c.kind == '#') {
      EXPECT_EQ(lexeme.Length, c.length) << c.text;
    }
  }
}

}  // namespace
}  // namespace formula
