// SPDX-License-Identifier: GPL-3.0-or-later
// The eval command: its output, messages and exit statuses.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/EvalCommand.h"
#include "formula/Formula.h"

namespace cli {
namespace {

// Runs the eval command inside the test process, with string streams in place of the terminal, and
// checks its exit status and both outputs. Most tests are tables: each row's words go through
// Eval, and the Outcome is compared with the row. Status 0 stands for a result, 1 for a formula
// that cannot be compiled or evaluated, and 2 for a wrong command line. Values and formula
// messages are compared whole, usage errors by their telling parts. One test calls the formula
// engine directly and expects the same number.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Each run gets new streams, so no case sees the output of the one before it.
Outcome Eval(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunEvalCommand(args, out, err);
  return {status, out.str(), err.str()};
}

// `out` and `err` are the whole expected texts. `args` must not be empty, because the loops label
// a failure with its first or last word.
struct EvalCase {
  std::vector<std::string> args;
  int status;
  std::string out;
  std::string err;
};

TEST(EvalCommand, PrintsTheValueOrTheMessage) {
  // Values show up to 17 significant digits, enough to tell any two doubles apart: 0.1 prints as
  // 0.10000000000000001, while 0.125 stays short. Variables not given are 0, and -2^2 is -4
  // because the power is taken before the minus. A caret line has two blanks of indent and then
  // one blank less than the character's number, so character 5 of "(2*r", just past its end, has
  // six blanks before the caret.
  const EvalCase cases[] = {
      {{"R*S", "--r", "0.5", "--s", "0.25"}, 0, "0.125\n", ""},
      {{"--s=0.25", "--r=0.5", "R/S"}, 0, "2\n", ""},
      {{"1/3"}, 0, "0.33333333333333331\n", ""},
      {{"r", "--r", "0.1"}, 0, "0.10000000000000001\n", ""},
      {{"r", "--r", "1e-3"}, 0, "0.001\n", ""},
      {{"r+s+x+y+z+k+t+n"}, 0, "0\n", ""},
      {{"R", "--r", "-0.5"}, 0, "-0.5\n", ""},
      {{"--r", "0.5", "--", "-R-S"}, 0, "-0.5\n", ""},
      {{"-R-S", "--r", "0.5"}, 0, "-0.5\n", ""},  // a leading minus needs no "--"
      {{"--r", "-1", "-2^2"}, 0, "-4\n", ""},
      {{"-R", "--s", "-3", "--code"}, 0, "R\nNEG\n", ""},
      {{"1/0"}, 1, "", "Dělení nulou\nat r = 0, s = 0: division by a number below 1e-15 in size\n"},
      {{"LN(R)", "--r", "-2"}, 1, "",
       "Nepřípustný argument logaritmu\nat r = -2, s = 0: logarithm of a number of 1e-15 or less\n"},
      {{"2R"}, 1, "",
       "Chybný výraz\nthe formula is not a complete expression\n  write * between 2 and R\n"},
      // A compiling stop shows the formula with a caret under the place.
      {{"1 + 2"}, 1, "",
       "Chybny vyraz\nat character 2: the formula breaks the rules of the formula language\n"
       "  1 + 2\n   ^\n"
       "  a blank is not part of a formula here: remove it (common notation allows blanks)\n"},
      {{"sin(r)*(4+2*cos(s)))"}, 1, "",
       "Chybny vyraz\nat character 20: the formula breaks the rules of the formula language\n"
       "  sin(r)*(4+2*cos(s)))\n                     ^\n  this ) has no ( before it\n"},
      {{"(2*r"}, 1, "",
       "Chybny vyraz\nat character 5: the formula breaks the rules of the formula language\n"
       "  (2*r\n      ^\n  a ( is not closed: add ) where its group ends\n"},
      // Characters, not bytes, set the caret's place.
      {{"2*čr"}, 1, "",
       "Chybny vyraz\nat character 3: the formula breaks the rules of the formula language\n"
       "  2*čr\n    ^\n"
       "  `č` is not part of the formula language: type the formula in plain letters, digits "
       "and + - * / ^ ( )\n"},
      {{"r*1..2"}, 1, "",
       "Chybne cislo\nat character 3: a number that cannot be read\n  r*1..2\n    ^\n"
       "  a number has at most one decimal point or comma\n"},
      {{"EXP(1000)"}, 1, "", "Floating point overflow.\n"},
  };
  for (const EvalCase& c : cases) {
    const Outcome run = Eval(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0];
    EXPECT_EQ(run.out, c.out) << c.args[0];
    EXPECT_EQ(run.err, c.err) << c.args[0];
  }
}

TEST(EvalCommand, PrintsTheCompiledCodeOneItemALine) {
  // The code is in postfix order, operands before their operator: in the first row 2, S, COS, *
  // make 2*cos(s), + adds the 4, and the last * multiplies by sin(r). NEG comes last in the second
  // row because the leading minus covers the whole quotient. A formula that compiles but is
  // refused by the evaluator gives both texts, its code on stdout and the reason on stderr, with
  // status 1.
  const EvalCase cases[] = {
      {{"sin(r)*(4+2*cos(s))", "--code"}, 0, "R\nSIN\n4\n2\nS\nCOS\n*\n+\n*\n", ""},
      {{"--code", "--", "-PI^2/fa(x)"}, 0, "3.1415926535897931\n2\n^\nX\nFA\n/\nNEG\n", ""},
      {{"1..2", "--code"}, 1, "",
       "Chybne cislo\nat character 1: a number that cannot be read\n  1..2\n  ^\n"
       "  a number has at most one decimal point or comma\n"},
      // Compiled, but refused by the evaluator for every r and s.
      {{"()", "--code"}, 1, "",
       "Chybný výraz\nthe formula is not a complete expression\n  the parentheses ( ) hold nothing\n"},
      {{"2R", "--code"}, 1, "2\nR\n",
       "Chybný výraz\nthe formula is not a complete expression\n  write * between 2 and R\n"},
      {{"1+", "--code"}, 1, "1\n+\n",
       "Chybný výraz\nthe formula is not a complete expression\n"
       "  a value is missing after the last +\n"},
      {{"sin()", "--code"}, 1, "SIN\n",
       "Chybný výraz\nthe formula is not a complete expression\n  the parentheses ( ) hold nothing\n"},
      {{"ln(r)+", "--code"}, 1, "R\nLN\n+\n",
       "Chybný výraz\nthe formula is not a complete expression\n"
       "  a value is missing after the last +\n"},
  };
  for (const EvalCase& c : cases) {
    const Outcome run = Eval(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0];
    EXPECT_EQ(run.out, c.out) << c.args[0];
    EXPECT_EQ(run.err, c.err) << c.args[0];
  }
}

// Rows with two mistakes fix which one is reported: in "R --bogus --r" the unknown option comes
// before the missing value, and in "R S --bogus" the extra word comes first. An option's name is
// refused as a value, although a negative number such as -1 is accepted.
TEST(EvalCommand, UsageErrorsNameTheFirstOffendingWord) {
  const struct {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{}, "FORMULA is required"},
      {{"R", "--r"}, "--r needs a value"},
      {{"R", "--r", "--code"}, "--r needs a value, not the option \"--code\""},
      {{"R", "--s", "-h"}, "--s needs a value, not the option \"-h\""},
      {{"R", "--r", "abc"}, "--r needs a number, not \"abc\""},
      {{"R", "--r", "0.5x"}, "--r needs a number"},
      {{"R", "--s", ""}, "--s needs a number"},
      {{"R", "--r", "inf"}, "--r needs a number"},
      {{"R", "--r", "nan"}, "--r needs a number"},
      {{"R", "--bogus"}, "unknown option \"--bogus\""},
      {{"R", "--bogus", "--r"}, "unknown option \"--bogus\""},
      {{"R", "S", "--bogus"}, "unexpected word \"S\""},
      {{"--r", "1", "--", "R", "S"}, "unexpected word \"S\""},
  };
  for (const auto& c : cases) {
    const Outcome run = Eval(c.args);
    // The row without words has no last word to show, and back() on an empty vector is undefined.
    const std::string shown = c.args.empty() ? "(none)" : c.args.back();
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(run.err.rfind("tessaline eval: ", 0), 0u) << run.err;
    // Searched for, not compared, since some rows give only the beginning of the problem.
    EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: tessaline eval FORMULA"), std::string::npos) << shown;
  }
}

TEST(EvalCommand, HelpGoesToStandardOutput) {
  const Outcome run = Eval({"--help"});
  EXPECT_EQ(run.status, 0);
  // Help that was asked for is a success, so its text must not appear on stderr; only one word of
  // it is checked, which leaves the wording free.
  EXPECT_NE(run.out.find("FORMULA"), std::string::npos);
  EXPECT_EQ(run.err, "");
}

// The command and the formula engine give the same value.
TEST(EvalCommand, AgreesWithTheEngine) {
  formula::TPostfixCode code;
  ASSERT_EQ(formula::CompileFormula("sin(r)*(4+2*cos(s))", code), formula::TMessage::None);
  // 2.75 and -1.5 are exact in binary, so the words given to eval below are read as these same
  // numbers.
  const formula::TEvaluation result = formula::EvaluateFormula(code, {.R = 2.75, .S = -1.5});
  ASSERT_EQ(result.message, formula::TMessage::None);
  // At most 24 characters come from %.17g, so 32 leave room for the line end and the closing null.
  char expected[32];
  std::snprintf(expected, sizeof expected, "%.17g\n", result.value);

  const Outcome run = Eval({"sin(r)*(4+2*cos(s))", "--r", "2.75", "--s", "-1.5"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, expected);
}

// --notation common runs the formula's translation; without it, eval reads
// the formula language alone, its messages as before.
TEST(EvalCommand, CommonNotation) {
  // Here u and v stand for r and s. The two power signs group differently: 2**3**2 is 2^9 = 512,
  // from the right, while 2^3^2 is 8^2 = 64, from the left. np.cosh(u) has no single item in the
  // code and becomes (exp(r) + exp(-r)) / 2. The last row runs without the option and is stopped
  // at its first blank.
  const EvalCase cases[] = {
      {{"--notation", "common", "3 sin(u) cos(v)", "--r", "0.5", "--s", "0.25"}, 0,
       "1.3935640789167856\n", ""},
      {{"--notation", "common", "2**3**2"}, 0, "512\n", ""},
      {{"--notation", "common", "2^3^2"}, 0, "64\n", ""},
      {{"--notation", "common", "np.cosh(u)", "--code"}, 0, "R\nEXP\nR\nNEG\nEXP\n+\n2\n/\n", ""},
      {{"--notation", "system", "sin(r)", "--r", "1"}, 0, "0.8414709848078965\n", ""},
      {{"--notation", "common", "floor(u)"}, 1, "",
       "in common notation, at character 1: \"floor\" cannot be written in the formula "
       "language, which has no rounding; a surface is drawn from smooth formulas\n"
       "  floor(u)\n  ^\n"},
      {{"3 sin(u) cos(v)"}, 1, "",
       "Chybny vyraz\nat character 2: the formula breaks the rules of the formula language\n"
       "  3 sin(u) cos(v)\n   ^\n"
       "  a blank is not part of a formula here: remove it (common notation allows blanks)\n"},
  };
  for (const EvalCase& c : cases) {
    const Outcome o = Eval(c.args);
    EXPECT_EQ(o.status, c.status) << c.args.back();
    EXPECT_EQ(o.out, c.out) << c.args.back();
    EXPECT_EQ(o.err, c.err) << c.args.back();
  }
  // An unknown notation is a usage error, not a fault of the formula.
  EXPECT_EQ(Eval({"--notation", "python", "r"}).status, 2);
}

// As for render: the last --r counts.
TEST(EvalCommand, AnOptionGivenTwiceTakesItsLastValue) {
  // 2 * 10 + 5 = 25, where the first --r would give 15. The repeat is written with = to show that
  // both spellings set the same option.
  const Outcome o = Eval({"r*10+s", "--r", "1", "--s", "5", "--r=2"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "25\n");
}

}  // namespace
}  // namespace cli
