// SPDX-License-Identifier: GPL-3.0-or-later
// Where compiling a formula stops: the character each failing test looked
// at, in the typed text, so that a message can point at it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "formula/Formula.h"

namespace formula {
namespace {

// The stop of one compilation, nothing when it compiled.
std::optional<std::size_t> CompileStop(std::string_view formula) {
  TPostfixCode code;
  std::size_t stop = std::string::npos;
  if (CompileFormula(formula, code, &stop) == TMessage::None) {
    EXPECT_EQ(stop, std::string::npos) << formula << ": a stop set for a formula that compiled";
    return std::nullopt;
  }
  return stop;
}

TEST(CompileStop, PointsAtTheCharacterThatFailed) {
  constexpr std::size_t kEnd = std::string::npos;  // stands for the text's length
  const struct {
    std::string formula;
    std::size_t stop;
  } cases[] = {
      {"", kEnd},                        // nothing to compile
      {"1 + 2", 1},                      // a blank is no character of the language
      {"2*r$", 3},                       // nor is '$'
      {"sinr", 0},                       // a letter run that names nothing
      {"r*sin2(s)", 2},                  // a name followed by a digit
      {"COSS(r)", 0},
      {"2*-3", 2},                       // what an operator may not precede
      {"2^)", 2},
      {"2*.5", 2},                       // a point without digits on both sides
      {"5.", 1},
      {"(2*r", kEnd},                    // "(" left open: the end
      {"sin(r)*(4+2*cos(s)))", 19},      // the first ")" with no "(" before it
      {"(r))+((s)", 3},
      {")(", 0},                         // balanced, but the ")" finds no "("
      {"r*1..2", 2},                     // a number with two points, from its start
      {"12,5,1*s", 0},                   // a comma is a point
      {"-(r+s)*1.2.3", 7},               // the unary minus and names keep their places
      {"ARCTAN(r)+sqrt(s)/1..0", 18},
  };
  for (const auto& c : cases) {
    const std::optional<std::size_t> stop = CompileStop(c.formula);
    ASSERT_TRUE(stop) << c.formula;
    EXPECT_EQ(*stop, c.stop == kEnd ? c.formula.size() : c.stop) << c.formula;
  }
}

TEST(CompileStop, NothingForAFormulaThatCompiles) {
  for (const char* formula : {"sin(r)*(4+2*cos(s))", "+r", "-(-3)", "pi*2", "2R", "1+", "()"})
    EXPECT_EQ(CompileStop(formula), std::nullopt) << formula;
}

TEST(CompileStop, CountsBytesOfTheTypedText) {
  // "č" takes two bytes in UTF-8: the stop is the index of its first.
  EXPECT_EQ(CompileStop("2*\xC4\x8Dr"), 2u);
  EXPECT_EQ(CompileStop("r+\xC4\x8D"), 2u);
}

}  // namespace
}  // namespace formula
