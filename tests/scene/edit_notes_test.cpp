// SPDX-License-Identifier: GPL-3.0-or-later
// An edit whose text needs a second look is tinted while it does, with a
// tooltip saying why: a number edit that holds no number, a formula that
// reads a variable which is always 0.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "scene/EditNotes.h"
#include "support/HeadlessProgram.h"

namespace {

using testing_support::HeadlessProgram;
namespace field = scene::field;

struct Typed {
  field::Field edit;
  const char* text;
  const char* note;  // the tooltip; empty for an edit left untinted
};

TEST(EditNotes, FollowTheTextAsItIsTyped) {
  const Typed steps[] = {
      {field::EditR2, "6.28 ", ""},
      {field::EditR2, "12,5", ""},
      {field::EditR2, "abc", "not a number"},
      {field::EditR2, "", "not a number"},
      {field::EditR2, "-2.5e-1", ""},
      {field::EditR2, "1e", "not a number"},
      {field::EditSegmS, "1e5000", ""},  // a number; the run reports its overflow
      {field::EditRovZ, "x*y/4", "x and y are always 0 here; the parameters are r and s"},
      {field::EditRovZ, "r*s/4", ""},
      {field::EditRovX, "sin(T)", "T is 0 here; set it under Parameters"},
      {field::EditRovX, "k+n*z-x+K",
       "z and x are always 0 here; the parameters are r and s; K and N are 0 here; set them "
       "under Parameters"},
      // Function names and PI are no variables, whatever letters they hold.
      {field::EditRovY, "tan(r)+exp(s)+sqrt(abs(s))+arctan(r)+fa(3)+pi", ""},
      {field::EditRovY, "x+", "x is always 0 here; the parameters are r and s"},
      {field::EditRovY, "sin(x", ""},  // no code to read: its run says why
      {field::EditRovY, "exp(x)", "x is always 0 here; the parameters are r and s"},
  };
  HeadlessProgram program;
  for (const Typed& step : steps) {
    forms::TEdit* edit = program.Panel().FieldEdit(step.edit);
    edit->SetText(step.text);
    EXPECT_EQ(edit->Marked(), *step.note != '\0') << '"' << step.text << '"';
    EXPECT_EQ(edit->Hint(), step.note) << '"' << step.text << '"';
  }
}

TEST(EditNotes, EveryNumberEditIsWatched) {
  HeadlessProgram program;
  panel::TControl_Panel& p = program.Panel();
  for (int f = 0; f < field::kCount; ++f) {
    forms::TEdit* edit = p.FieldEdit(static_cast<field::Field>(f));
    edit->SetText("7 x");
    const bool formula = edit == p.EditRovX || edit == p.EditRovY || edit == p.EditRovZ;
    EXPECT_EQ(edit->Marked(), !formula) << edit->Name();
  }
}

// A parameter's note goes once it is set, and comes back at 0.
TEST(EditNotes, AParameterAt0IsNotedUntilItIsSet) {
  const struct {
    const char* formula;
    std::array<std::string, 3> parameters;  // K, N, T
    const char* note;
  } cases[] = {
      {"k*sin(s)", {"0", "0", "0"}, "K is 0 here; set it under Parameters"},
      {"k*sin(s)", {"2", "0", "0"}, ""},
      {"k*sin(s)", {"-0.0", "0", "0"}, "K is 0 here; set it under Parameters"},
      {"k*sin(s)", {"abc", "0", "0"}, ""},  // its own edit says it is no number
      {"t*n+k", {"0", "1", "0"}, "T and K are 0 here; set them under Parameters"},
      {"t*n+k", {"1", "1", "1"}, ""},
      {"x+t", {"0", "0", "1"}, "x is always 0 here; the parameters are r and s"},
  };
  for (const auto& c : cases) {
    scene::TParameters parameters;
    parameters.texts = c.parameters;
    EXPECT_EQ(scene::AlwaysZeroNote(c.formula, parameters), c.note) << c.formula;
    EXPECT_EQ(scene::EditNote(field::EditRovZ, c.formula, false, parameters), c.note) << c.formula;
  }
}

}  // namespace
