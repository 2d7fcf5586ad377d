// A number edit whose text breaks the number rule is marked while it does,
// and its tooltip says what the text is read as.

#include <gtest/gtest.h>

#include "support/HeadlessProgram.h"

namespace {

using testing_support::HeadlessProgram;

TEST(NumberMark, FollowsTheTextAsItIsTyped) {
  struct Step {
    const char* text;
    bool marked;
    const char* hint;
  };
  const Step steps[] = {
      {"6.28 ", true, "read as 628"}, {"6.28", false, ""},  {"12,5", true, "read as 12"},
      {"", true, "read as 0"},        {"-2.5e-1", false, ""}, {"1e", true, "read as 1"},
  };
  HeadlessProgram program;
  ui::TEdit* edit = program.Panel().EditR2;
  EXPECT_FALSE(edit->Marked());
  for (const Step& step : steps) {
    edit->SetText(step.text);
    EXPECT_EQ(edit->Marked(), step.marked) << '"' << step.text << '"';
    EXPECT_EQ(edit->Hint(), step.hint) << '"' << step.text << '"';
  }
}

TEST(NumberMark, EveryNumberEditIsWatchedAndNoFormulaEdit) {
  HeadlessProgram program;
  panel::TControl_Panel& p = program.Panel();
  for (int f = 0; f < panel::field::kCount; ++f) {
    ui::TEdit* edit = p.FieldEdit(static_cast<panel::field::Field>(f));
    edit->SetText("7 ");
    const bool formula = edit == p.EditRovX || edit == p.EditRovY || edit == p.EditRovZ;
    EXPECT_EQ(edit->Marked(), !formula) << edit->Name();
  }
}

}  // namespace
