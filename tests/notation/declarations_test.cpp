// SPDX-License-Identifier: GPL-3.0-or-later
// Names declared for common notation: a table of declarations, the good
// read with their values and ranges, the rest refused with their messages
// (names that clash with functions, constants and the variables, bad
// ranges); and declared names read in formulas as their values, among the
// rules of products and functions without parentheses.

#include "notation/Declarations.h"

#include <gtest/gtest.h>

#include <string>

#include "notation/Notation.h"

namespace notation {
namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";

TEST(Declarations, ATableOfDeclarationsAndTheirMessages) {
  const struct {
    std::string text;
    std::vector<TDeclared> declared;  // when read
    std::string message;              // when refused
    std::size_t position = 0;
  } cases[] = {
      // Dini's surface, a = 1 and b = 0.2 (Wikipedia, "Dini's surface").
      {std::string("a = 1 in 0") + kEllipsis + "2; b = 0.2 in 0..1",
       {{"a", 1, 0, 2}, {"b", 0.2, 0, 1}},
       ""},
      {"  A=1 in 0..2\n\nbeta = pi/2 in -pi..2pi ;",
       {{"a", 1, 0, 2}, {"beta", 1.5707963267948966, -3.141592653589793, 6.283185307179586}},
       ""},
      {"", {}, ""},
      {"rho = -1 in -2 .. 0", {{"rho", -1, -2, 0}}, ""},
      // Clashes with what common notation already names.
      {"sin = 1 in 0..2", {}, "\"sin\" is a function; a parameter needs a name of its own"},
      {"hypot = 1 in 0..2", {}, "\"hypot\" is a function; a parameter needs a name of its own"},
      {"floor = 1 in 0..2", {}, "\"floor\" is a function; a parameter needs a name of its own"},
      {"pi = 3 in 0..4", {}, "\"pi\" is a constant; a parameter needs a name of its own"},
      {"E = 3 in 0..4", {}, "\"e\" is a constant; a parameter needs a name of its own"},
      {"u = 1 in 0..2", {}, "\"u\" is a parameter of the surface"},
      {"s = 1 in 0..2", {}, "\"s\" is a parameter of the surface"},
      {"x = 1 in 0..2", {}, "\"x\" is a variable of the formula language, always 0"},
      {"k = 1 in 0..2", {}, "\"k\" is the parameter K; set it under Parameters"},
      {"T = 1 in 0..2", {}, "\"t\" is the parameter T; set it under Parameters"},
      {"a2 = 1 in 0..2", {}, "\"a2\": a parameter's name is made of letters only"},
      {"a = 1 in 0..2\nb = 1 in 0..2; A = 2 in 0..3", {}, "\"a\" is declared twice", 29},
      // Bad forms, values and ranges.
      {"a = 1",
       {},
       std::string("a declaration is NAME = VALUE in FROM") + kEllipsis + "TO, as a = 1 in 0" +
           kEllipsis + "2, not \"a = 1\""},
      {"a = 1 in 0-2",
       {},
       std::string("a declaration is NAME = VALUE in FROM") + kEllipsis + "TO, as a = 1 in 0" +
           kEllipsis + "2, not \"a = 1 in 0-2\""},
      {"b = 0.5 in 0..1; a = 3 in 0..2",
       {},
       "a = 3 lies outside its range 0" + std::string(kEllipsis) + "2",
       17},
      {"a = 1 in 2..0", {}, "the range of a, 2" + std::string(kEllipsis) + "0, must go up"},
      {"a = 1 in 1..1", {}, "the range of a, 1" + std::string(kEllipsis) + "1, must go up"},
      {"a = r in 0..2",
       {},
       "the value of a: a number field takes a number or a constant expression such as 2pi or "
       "pi/2, without variables"},
      {"a = 1 in 0..", {}, "the range of a: the formula ends where a value is missing"},
      {"a = ln(0) in -1..1", {}, "the value of a: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::variant<TDeclarations, TRefusal> read = ReadDeclarations(c.text);
    if (c.message.empty()) {
      ASSERT_TRUE(std::holds_alternative<TDeclarations>(read)) << std::get<TRefusal>(read).message;
      const TDeclarations& declared = std::get<TDeclarations>(read);
      ASSERT_EQ(declared.size(), c.declared.size());
      for (std::size_t d = 0; d < declared.size(); ++d) {
        EXPECT_EQ(declared[d].name, c.declared[d].name);
        EXPECT_EQ(declared[d].value, c.declared[d].value);
        EXPECT_EQ(declared[d].from, c.declared[d].from);
        EXPECT_EQ(declared[d].to, c.declared[d].to);
      }
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<TRefusal>(read));
    const TRefusal& refusal = std::get<TRefusal>(read);
    EXPECT_EQ(refusal.message.substr(0, c.message.size()), c.message) << refusal.message;
    EXPECT_EQ(refusal.position, c.position);
  }
}

TEST(Declarations, ADeclaredNameIsReadAsItsValue) {
  const TDeclarations declared = std::get<TDeclarations>(
      ReadDeclarations("a = 1 in 0..2; b = 0.2 in 0..1; c = -1.5 in -2..0"));
  const std::pair<const char*, const char*> cases[] = {
      // Dini's surface (Wikipedia): z = a (cos v + ln tan(v/2)) + b u.
      {"a (cos v + ln(tan(v/2))) + b u", "1*(cos(s)+ln(tan(s/2)))+0.2*r"},
      {"a cos(u) sin(v)", "1*cos(r)*sin(s)"},
      {"2ab", "2*1*0.2"},
      {"sin b", "sin(0.2)"},
      {"c^2", "(-1.5)^2"},
      {"A*u", "1*r"},
  };
  for (const auto& [typed, translated] : cases) {
    const std::variant<std::string, TRefusal> read = Translate(typed, declared);
    ASSERT_TRUE(std::holds_alternative<std::string>(read))
        << typed << ": " << std::get<TRefusal>(read).message;
    EXPECT_EQ(std::get<std::string>(read), translated) << typed;
  }
  // Undeclared, the same names are unknown.
  EXPECT_TRUE(std::holds_alternative<TRefusal>(Translate("a cos(u)")));
}

}  // namespace
}  // namespace notation
