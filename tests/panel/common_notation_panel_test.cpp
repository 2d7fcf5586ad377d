// SPDX-License-Identifier: GPL-3.0-or-later
// The panel in common notation: formulas as people write them and constant
// expressions in the number edits, marked and noted as they are typed.

#include <gtest/gtest.h>

#include <functional>

#include "notation/Card.h"
#include "numeric/NumberRule.h"
#include "support/HeadlessProgram.h"

namespace {

using testing_support::HeadlessProgram;

// Chooses the view window's check item, which paints again, and waits.
void ToggleCommonNotation(HeadlessProgram& program) {
  const forms::TCommand* check = program.View().FindCommand(panel::kCommonNotationCheck);
  ASSERT_NE(check, nullptr);
  check->OnExecute(nullptr);
  ASSERT_TRUE(program.WaitForRuns());
}

TEST(CommonNotationPanel, ConstantExpressionsAreReadAsTheirValues) {
  HeadlessProgram program;
  auto& p = program.Panel();
  ToggleCommonNotation(program);
  ASSERT_TRUE(p.DrawOptions().commonNotation);
  p.EditX1->SetText("-2pi");
  p.EditX2->SetText("2*pi");
  p.EditX2->Exit();
  EXPECT_EQ(p.EditY2->Text(), "5.57");  // -7 + 4 pi
  EXPECT_EQ(program.Panel().ViewState().X1, -2 * 3.141592653589793);
  p.EditR2->SetText("2pi");
  p.EditRovX->SetText("3 sin(u) cos(v)");
  EXPECT_FALSE(p.EditR2->Marked());
  EXPECT_EQ(p.EditR2->Hint(), "reads as 6.283185307179586");
  EXPECT_FALSE(p.EditRovX->Marked());
  EXPECT_EQ(p.EditRovX->Hint(), "runs as 3*sin(r)*cos(s)");
  program.Start();
  ASSERT_TRUE(program.WaitForRuns());
  EXPECT_EQ(p.Run.end, render::TRunOutcome::End::Painted);
  EXPECT_TRUE(program.presenter.boxes.empty());
  EXPECT_EQ(program.Panel().ViewState().R2,
            numeric::Narrow40(*numeric::ReadNumber("6.283185307179586")));
  // What the panel keeps and saves is the text as typed.
  EXPECT_EQ(p.Texts()[scene::field::EditRovX], "3 sin(u) cos(v)");
}

// The view keys and the mouse turn and zoom from what a run reads: an angle
// typed as an expression turns from its value, and one they leave alone
// stays as typed.
TEST(CommonNotationPanel, KeysAndTheMouseTurnAnExpressionFromItsValue) {
  HeadlessProgram program;
  auto& p = program.Panel();
  ToggleCommonNotation(program);
  const auto retype = [&] {
    p.EditAlfa->SetText("90/2");
    p.EditBeta->SetText("50/2");
    p.EditX1->SetText("-2pi");
    program.Start();
    ASSERT_TRUE(program.WaitForRuns());
  };
  const auto drag = [&](int dx, int dy) {
    program.View().Image->Mouse(forms::TMouseAction::Down, 100, 100);
    program.View().Image->Mouse(forms::TMouseAction::Move, 100 + dx, 100 + dy);
    program.View().Image->Mouse(forms::TMouseAction::Up, 100 + dx, 100 + dy);
    ASSERT_TRUE(program.WaitForRuns());
  };
  const struct {
    const char* what;
    std::function<void()> act;
    const char *alfa, *beta, *x1;
  } cases[] = {
      {"Left", [&] { program.View().Execute("View Left"); }, "50", "50/2", "-2pi"},
      {"Shift+Up", [&] { program.View().Execute("View Shift+Up"); }, "90/2", "24", "-2pi"},
      {"a drag", [&] { drag(-10, 4); }, "50", "27", "-2pi"},
      // The window's centre 0.358..., its half width 0.9 x 6.64...
      {"+", [&] { program.View().Execute("View +"); }, "90/2", "50/2", "-5.619"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    retype();
    c.act();
    ASSERT_TRUE(program.WaitForRuns());
    EXPECT_EQ(p.EditAlfa->Text(), c.alfa);
    EXPECT_EQ(p.EditBeta->Text(), c.beta);
    EXPECT_EQ(p.EditX1->Text(), c.x1);
    EXPECT_EQ(p.Run.end, render::TRunOutcome::End::Painted);
  }
}

TEST(CommonNotationPanel, RefusedTextsAreMarkedWithTheReadersWords) {
  HeadlessProgram program;
  auto& p = program.Panel();
  ToggleCommonNotation(program);
  ASSERT_TRUE(p.DrawOptions().commonNotation);
  p.EditRovX->SetText("floor(u)");
  p.EditS1->SetText("2u");
  EXPECT_TRUE(p.EditRovX->Marked());
  EXPECT_EQ(p.EditRovX->Hint(),
            "at character 1: \"floor\" cannot be written in the formula language, which has no "
            "rounding; a surface is drawn from smooth formulas");
  EXPECT_TRUE(p.EditS1->Marked());
  EXPECT_EQ(p.EditS1->Hint(), "not a number");
  // Off, the same texts are marked as the formula language reads them.
  ToggleCommonNotation(program);
  EXPECT_EQ(p.EditRovX->Hint(), "");
  EXPECT_EQ(p.EditS1->Hint(), "not a number");
}

// F1 in either window, and the view menu's item, show the card on formulas.
TEST(CommonNotationPanel, F1ShowsTheFormulaCardInBothWindows) {
  HeadlessProgram program;
  for (forms::TForm* form : {static_cast<forms::TForm*>(&program.Panel()),
                          static_cast<forms::TForm*>(&program.View())}) {
    const forms::TCommand* help = form->FindCommand(panel::kFormulaHelp);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Shortcut, "F1");
    help->OnExecute(nullptr);
  }
  EXPECT_TRUE(program.View().FindCommand(panel::kFormulaHelp)->InMenu);
  ASSERT_EQ(program.presenter.boxes.size(), 2u);
  for (const forms::MessageBox& box : program.presenter.boxes) {
    EXPECT_EQ(box.kind, forms::MessageBox::Kind::Information);
    EXPECT_EQ(box.caption, "Help on formulas");
    EXPECT_EQ(box.text, notation::FormulaCard());
  }
}

}  // namespace
