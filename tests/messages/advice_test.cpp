// SPDX-License-Identifier: GPL-3.0-or-later
// The advice under a refused formula: plain words on what to type, at the
// right place, under the system's text and caret, which stay as they are.
// The formulas are written as their sources print them, or as a newcomer
// types them from there:
//   [torus]    Wikipedia, "Torus": x = (R + r cos θ) cos φ
//   [enneper]  Wikipedia, "Enneper surface": x = u(1 − u²/3 + v²)/3
//   [mpl]      matplotlib, "3D surface (sphere)" demo:
//              x = 10 * np.outer(np.cos(u), np.sin(v))
//   [gnuplot]  gnuplot demo surface2.dem: splot cos(u)*cos(v),2*sin(u)*cos(v),3*sin(v)
//   [mobius]   Wikipedia, "Möbius strip": x = (1 + v/2 cos(u/2)) cos u
//   [helicoid] Wikipedia, "Helicoid": x = ρ cos(α θ), z = θ
//   [catenoid] Wikipedia, "Catenoid": x = c cosh(v/c) cos u
//   [saddle]   Wikipedia, "Monkey saddle": z = x^3 − 3xy^2

#include <gtest/gtest.h>

#include <string>

#include "support/TextRun.h"
#include "messages/Advice.h"
#include "messages/RunMessage.h"
#include "render/Renderer.h"

namespace {

using formula::TMessage;

struct RunOf {
  render::TRunOutcome outcome;
  render::TViewState state;
  scene::TPanelTexts texts;
};

RunOf RunZ(const std::string& z, bool common) {
  RunOf run{{}, {}, scene::DefaultTexts()};
  run.texts[scene::field::EditRovZ] = z;
  scene::TDrawOptions options;
  options.commonNotation = common;
  render::TRenderer renderer(1);
  image::TBitmap picture;
  run.outcome = testing_support::RunTexts(renderer, run.texts, run.state, render::TPictureShape(40, 40, 1), picture, options);
  return run;
}

struct AdviceCase {
  const char* source;
  const char* z;
  bool common;
  const char* advice;
  int caret;  // the caret's column under the formula, -1 for no caret line
};

TEST(FormulaAdvice, SaysWhatToTypeAtTheRightPlace) {
  const AdviceCase cases[] = {
      // The system's notation.
      {"[gnuplot]", "3sin(r)", false, "write * between 3 and sin", -1},
      {"[gnuplot]", "3 sin(r)", false,
       "a blank is not part of a formula here: remove it (common notation allows blanks)", 1},
      {"[catenoid]", "cosh(r)*cos(s)", false,
       "`cosh` is not a function here; in common notation it is", 3},
      {"[helicoid]", "theta", false,
       "unknown name `theta` at character 1: the parameters are r and s (or u and v in common "
       "notation)",
       1},
      {"[saddle]", "r^3-3*r*s**2", false, "use ^ for a power (** is read in common notation)", 10},
      {"[torus]", "(2+cos(r))cos(s)", false, "write * between ) and cos", -1},
      {"[mobius]", "(1+s/2*cos(r/2))*cos r", false,
       "write the argument of `cos` in parentheses: cos(r)", 20},
      {"[enneper]", "r*(1-r\u00b2/3+s^2)/3", false, "write ^2 for \u00b2", 6},
      {"[mpl]", "10*np.cos(r)", false,
       "unknown name `np` at character 4: the parameters are r and s (or u and v in common "
       "notation)",
       3},
      {"[gnuplot]", "sinr*coss", false, "write the argument of `sin` in parentheses: sin(r)", 0},
      {"[torus]", "(2+cos(r)*cos(s)", false, "a ( is not closed: add ) where its group ends", 16},
      {"[mobius]", "cos(r/2))", false, "this ) has no ( before it", 8},
      {"[gnuplot]", "2*-sin(r)", false, "write a sign after an operator in parentheses: *(-...)", 2},
      {"[enneper]", "r*(1-.5*r)", false,
       "a number needs a digit on each side of its point: 0.5, not .5; 5, not 5.", 5},
      {"[gnuplot]", "1.5.2*r", false, "a number has at most one decimal point or comma", 0},
      {"[gnuplot]", "2*pi*rs", false, "write * between the letters of `rs`: r*s", 5},
      {"[gnuplot]", "floor(r)", false,
       "`floor` cannot be written in the formula language, which has no rounding; a surface is "
       "drawn from smooth formulas",
       0},
      {"[gnuplot]", "1e-3*r", false,
       "write the number as a plain decimal: the formula language has no exponents (common "
       "notation reads them)",
       1},
      {"[gnuplot]", "r-", false, "a value is missing after the last -", -1},
      // Common notation: the common reader's words, at its character.
      {"[helicoid]", "theta*u", true,
       "in common notation, at character 1: unknown name \"theta\": the parameters are u and v "
       "(or r and s), the constants pi and e",
       1},
      {"[mpl]", "10*np.floor(u)", true,
       "in common notation, at character 7: \"floor\" cannot be written in the formula language, "
       "which has no rounding; a surface is drawn from smooth formulas",
       12},
  };
  for (const AdviceCase& c : cases) {
    const RunOf run = RunZ(c.z, c.common);
    const std::string located =
        messages::LocatedMessage(run.outcome, run.state, run.texts, c.common);
    // The advice is a line of its own after the system's text and caret.
    const std::size_t last = located.rfind('\n');
    ASSERT_NE(last, std::string::npos) << c.z << ": no advice line in\n" << located;
    EXPECT_EQ(located.substr(last + 1), "  " + std::string(c.advice)) << c.z;
    const messages::TMessageWhere said =
        messages::MessageWhere(run.outcome, run.state, run.texts, c.common);
    EXPECT_EQ(said.advice, c.advice) << c.z;
    EXPECT_EQ(said.position ? static_cast<int>(*said.position) : -1, c.caret) << c.z;
  }
}

// In common notation the names declared for the formulas are names, not
// what is wrong: the advice is on the formula as the run read it.
TEST(FormulaAdvice, CommonNotationReadsTheDeclaredNames) {
  RunOf run{{}, {}, scene::DefaultTexts()};
  run.texts[scene::field::EditRovZ] = "a*sin(u";
  scene::TDrawOptions options;
  options.commonNotation = true;
  options.parameters.names = "a = 1 in 0..2";
  render::TRenderer renderer(1);
  image::TBitmap picture;
  run.outcome =
      testing_support::RunTexts(renderer, run.texts, run.state, render::TPictureShape(40, 40, 1), picture, options);
  ASSERT_EQ(run.outcome.end, render::TRunOutcome::End::Message);
  EXPECT_EQ(messages::MessageWhere(run.outcome, run.state, run.texts, true, options.parameters.names)
                .advice,
            "in common notation, at character 6: this ( is not closed");
  EXPECT_NE(messages::MessageWhere(run.outcome, run.state, run.texts, true).advice.find("\"a\""),
            std::string::npos);  // without the declarations, a is an unknown name
}

// The other refusals of a run: a number edit that holds no number, and a
// grid that never ends or does not fit; each concerns one edit, which the
// panel focuses.
TEST(FormulaAdvice, NumberAndGridRefusalsSayWhatToChange) {
  using namespace scene::field;
  const struct {
    Field edit;
    const char* text;
    bool common;
    const char* advice;
    Field concerns;
  } cases[] = {
      {EditD, "abc", false, "type a plain number such as 2.5, -0,5 or 1e3", EditD},
      {EditD, "2u", true,
       "in common notation: a number field takes a number or a constant expression such as 2pi "
       "or pi/2, without variables",
       EditD},
      {EditR2, "0", false, "give r from and r to different values", EditR2},
      {EditS1, "6.64", false, "give s from and s to different values", EditS2},
      {EditSegmR, "-3", false,
       "a negative count steps down from r from: make Segments in r positive, or r from larger "
       "than r to",
       EditSegmR},
      {EditSegmS, "600", false, "lower Segments in s until the grid fits", EditSegmS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    RunOf run{{}, {}, scene::DefaultTexts()};
    run.texts[c.edit] = c.text;
    scene::TDrawOptions options;
    options.commonNotation = c.common;
    render::TRenderer renderer(1);
    image::TBitmap picture;
    run.outcome =
        testing_support::RunTexts(renderer, run.texts, run.state, render::TPictureShape(40, 40, 1), picture, options);
    EXPECT_EQ(run.outcome.end, render::TRunOutcome::End::Message);
    EXPECT_EQ(messages::MessageWhere(run.outcome, run.state, run.texts, c.common).advice,
              c.advice);
    EXPECT_EQ(run.outcome.Concerns(), c.concerns);
  }
}

}  // namespace
