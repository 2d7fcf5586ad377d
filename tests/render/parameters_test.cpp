// SPDX-License-Identifier: GPL-3.0-or-later
// K, N and T take the values the run is given: a surface drawn with a
// parameter set paints exactly as the same formulas with the value written
// in, also on a renderer that has just evaluated them at other values; a
// parameter that is not a number is refused before anything is drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/Renderer.h"
#include "render/Turntable.h"
#include "support/SameTextsRun.h"

namespace {

using render::TRunOutcome;
namespace field = scene::field;

struct Family {
  const char* what;
  const char* withLetters[3];  // x, y, z reading K, N or T
  scene::TParameters parameters;
  const char* writtenIn[3];  // the same with the values in their place
  const char* ranges[4];     // r from, r to, s from, s to
};

scene::TPanelTexts Texts(const char* const formulas[3], const char* const ranges[4]) {
  scene::TPanelTexts texts = scene::DefaultTexts();
  texts[field::EditRovX] = formulas[0];
  texts[field::EditRovY] = formulas[1];
  texts[field::EditRovZ] = formulas[2];
  const field::Field edges[] = {field::EditR1, field::EditR2, field::EditS1, field::EditS2};
  for (int e = 0; e < 4; ++e) texts[edges[e]] = ranges[e];
  return texts;
}

struct Ran {
  TRunOutcome outcome;
  render::TViewState state;
  image::TBitmap picture;
};

Ran RunOn(render::TRenderer& renderer, const scene::TPanelTexts& texts,
          const scene::TDrawOptions& options) {
  Ran ran;
  ran.outcome =
      testing_support::RunTexts(renderer, texts, ran.state, {200, 200, 1}, ran.picture, options);
  return ran;
}

scene::TDrawOptions With(const scene::TParameters& parameters) {
  scene::TDrawOptions options;
  options.parameters = parameters;
  return options;
}

TEST(Parameters, ASetParameterPaintsAsItsValueWrittenIn) {
  const Family families[] = {
      // The panel's own torus, its tube radius K.
      {"torus", {"sin(r)*(4+k*cos(s))", "cos(r)*(4+K*cos(s))", "k*sin(s)"},
       {{"2", "0", "0"}}, {"sin(r)*(4+2*cos(s))", "cos(r)*(4+2*cos(s))", "2*sin(s)"},
       {"0", "6.28", "2.6", "6.64"}},
      // Dini's surface, a = 1 and b = 0.2 (Wikipedia, "Dini's surface").
      {"Dini", {"k*cos(r)*sin(s)", "k*sin(r)*sin(s)", "k*(cos(s)+ln(tan(s/2)))+n*r"},
       {{"1", "0.2", "0"}}, {"1*cos(r)*sin(s)", "1*sin(r)*sin(s)", "1*(cos(s)+ln(tan(s/2)))+0.2*r"},
       {"0", "12.4", "0.1", "2"}},
      // A helicoid x = rho cos(alpha theta), y = rho sin(alpha theta), z = theta
      // (Wikipedia, "Helicoid"), alpha = T, typed with a decimal comma.
      {"helicoid", {"r*cos(t*s)", "r*sin(t*s)", "s"}, {{"0", "0", " 1,5"}},
       {"r*cos(1.5*s)", "r*sin(1.5*s)", "s"}, {"-3", "3", "-3", "3"}},
  };
  render::TRenderer renderer;  // keeps the last grid's values between runs
  for (const Family& f : families) {
    const scene::TPanelTexts letters = Texts(f.withLetters, f.ranges);
    const Ran atZero = RunOn(renderer, letters, {});
    const Ran set = RunOn(renderer, letters, With(f.parameters));
    render::TRenderer fresh;
    const Ran written = RunOn(fresh, Texts(f.writtenIn, f.ranges), {});
    ASSERT_EQ(written.outcome.end, TRunOutcome::End::Painted) << f.what << written.outcome.Text();
    EXPECT_EQ(set.outcome.end, TRunOutcome::End::Painted) << f.what << set.outcome.Text();
    EXPECT_EQ(set.outcome.N, written.outcome.N) << f.what;
    EXPECT_TRUE(testing_support::SamePixels(set.picture, written.picture)) << f.what;
    EXPECT_FALSE(atZero.outcome.end == TRunOutcome::End::Painted &&
                 testing_support::SamePixels(atZero.picture, written.picture))
        << f.what << ": the parameters at 0 paint another surface";
  }
}

TEST(Parameters, OneThatIsNotANumberIsRefusedBeforeAnythingIsDrawn) {
  for (const char* text : {"abc", "", "1.5x", "2 2"}) {
    scene::TParameters parameters;
    parameters.texts[2] = text;
    testing_support::SameTextsRun run(scene::DefaultTexts(), With(parameters));
    EXPECT_EQ(run.outcome.end, TRunOutcome::End::Message) << text;
    EXPECT_EQ(run.outcome.message, formula::TMessage::BadNumber) << text;
    ASSERT_TRUE(run.outcome.parameterNotANumber) << text;
    EXPECT_EQ(run.outcome.parameterNotANumber->parameter, 2) << text;
    EXPECT_EQ(run.outcome.parameterNotANumber->text, text);
    EXPECT_TRUE(testing_support::SamePixels(run.picture, testing_support::FreshPicture())) << text;
  }
}

// An animation's frames take the parameter from its first value to its
// last, both exactly, in even steps between.
TEST(Parameters, ASweepsFramesRunFromEndToEnd) {
  const struct {
    render::TParameterSweep sweep;
    std::vector<std::string> values;
  } cases[] = {
      {{2, 0.5, 2}, {"0.5", "1", "1.5", "2"}},
      {{0, 1, -1}, {"1", "0", "-1"}},
      {{1, 0, 0.375}, {"0", "0.125", "0.25", "0.375"}},
      {{1, 3, 3}, {"3", "3"}},
  };
  for (const auto& c : cases) {
    const int n = static_cast<int>(c.values.size());
    for (int k = 0; k < n; ++k) EXPECT_EQ(render::FrameValue(c.sweep, k, n), c.values[k]) << k;
  }
  // The ends of 0 to 1 in 48 frames, and the frame's options set from it.
  const render::TParameterSweep sweep{2, 0, 1};
  EXPECT_EQ(render::FrameValue(sweep, 47, 48), "1");
  render::TTurntable turntable{scene::DefaultTexts(), 48};
  turntable.sweep = sweep;
  scene::TPanelTexts texts = turntable.texts;
  scene::TDrawOptions options;
  EXPECT_EQ(render::FrameSetting(turntable, 47, texts, options), "1");
  EXPECT_EQ(options.parameters.texts[2], "1");
  EXPECT_EQ(texts, scene::DefaultTexts());  // the view stays as typed
}

}  // namespace
