// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of functions and variables, as every reader of them sees them:
// each name typed in either case encodes to its code, compiles to one item,
// dumps back to its name and evaluates as the row computes it.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "formula/Builtins.h"
#include "formula/Formula.h"

namespace formula {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

TEST(Builtins, EveryFunctionEncodesCompilesDumpsAndEvaluatesByItsRow) {
  for (const TBuiltin& builtin : Builtins()) {
    SCOPED_TRACE(std::string(builtin.name));
    for (const std::string& typed : {std::string(builtin.name), Lower(builtin.name)}) {
      const std::optional<std::string> encoded = EncodeFormula(typed + "(r)");
      ASSERT_TRUE(encoded);
      EXPECT_EQ(*encoded, std::string(1, static_cast<char>(builtin.code)) + "(R)");
    }
    TPostfixCode code;
    ASSERT_EQ(CompileFormula(std::string(builtin.name) + "(r)", code), TMessage::None);
    EXPECT_EQ(DumpCode(code, " "), "R " + std::string(builtin.name));
    EXPECT_EQ(BuiltinNamed(builtin.name), &builtin);
    EXPECT_EQ(BuiltinCoded(builtin.code), &builtin);
    // A fraction inside every domain but FA's, which takes whole numbers.
    const double argument = builtin.name == "FA" ? 3 : 0.375;
    TMessage failure = TMessage::None;
    const double expected = builtin.apply(argument, failure);
    ASSERT_EQ(failure, TMessage::None);
    const TEvaluation evaluation = EvaluateFormula(code, {.R = argument});
    EXPECT_EQ(evaluation.message, TMessage::None);
    EXPECT_EQ(evaluation.value, expected);
  }
}

TEST(Builtins, CodesLieAboveTheTypedCharactersAndDifferFromNegation) {
  for (const TBuiltin& builtin : Builtins()) {
    EXPECT_GT(builtin.code, 0x7F) << builtin.name;
    EXPECT_NE(builtin.code, code::Negate) << builtin.name;
  }
}

TEST(Variables, EachLetterReadsItsOwnValueInEitherCase) {
  TVariables values;
  double next = 1;
  for (const TVariable& variable : Variables()) values.*variable.value = next++;
  for (const TVariable& variable : Variables()) {
    for (const char letter : {variable.letter, static_cast<char>(std::tolower(variable.letter))}) {
      TPostfixCode code;
      ASSERT_EQ(CompileFormula(std::string(1, letter), code), TMessage::None) << letter;
      EXPECT_EQ(EvaluateFormula(code, values).value, values.*variable.value) << letter;
    }
  }
}

TEST(Variables, OnlyRAndSAreParameters) {
  std::string parameters;
  for (const TVariable& variable : Variables())
    if (variable.parameter) parameters += variable.letter;
  EXPECT_EQ(parameters, "RS");
}

}  // namespace
}  // namespace formula
