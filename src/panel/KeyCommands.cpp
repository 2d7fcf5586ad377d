// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's keyboard: undo and redo in both windows, the view window's
// keys that turn and zoom the view, and the keys that move between the
// windows and open the view's menu.

#include "panel/ControlPanel.h"
#include "panel/Draw3D.h"
#include "notation/Card.h"
#include "numeric/NumberRule.h"
#include "scene/UpperY.h"

namespace panel {

using scene::FormatY2;
using scene::TPanelTexts;
namespace field = scene::field;

namespace {
constexpr const char* kUndo = "Undo";
constexpr const char* kRedo = "Redo";
}  // namespace

void TControl_Panel::ShowFormulaCard(forms::TControl*) {
  Application().GetPresenter().ShowMessageBox({forms::MessageBox::Kind::Information,
                                               kFormulaHelp, std::string(notation::FormulaCard()),
                                               true});
}

std::vector<forms::TCommand> TControl_Panel::KeyCommands(bool view) {
  const auto key = [](std::string caption, const char* shortcut, forms::TNotifyEvent run) {
    return forms::TCommand{std::move(caption), shortcut, std::move(run), {}, true, false};
  };
  const auto undo = [this](forms::TControl* sender) { Undo(sender); };
  const auto redo = [this](forms::TControl* sender) { Redo(sender); };
  forms::TForm* other = view ? static_cast<forms::TForm*>(this) : static_cast<forms::TForm*>(draw3D_);
  const auto switchWindow = [this, other](forms::TControl*) {
    other->Show();
    Application().GetPresenter().Activate(*other);
  };
  // Undo and redo are always offered: a typed edit not yet left is undone
  // too. Redo has a second key; the first one is the menu's.
  // In the view window they are items of its menu bar's Edit and Help too.
  const std::string edit = view ? "Edit" : "", help = view ? "Help" : "";
  std::vector<forms::TCommand> keys = {
      {kUndo, "Ctrl+Z", undo, {}, true, view, {}, edit},
      {kRedo, "Ctrl+Shift+Z", redo, {}, true, view, {}, edit},
      key(kRedo, "Ctrl+Y", redo),
      key("Other window", "F6", switchWindow),
      key("Other window", "Ctrl+Tab", switchWindow),
      {kFormulaHelp, "F1", [this](forms::TControl* sender) { ShowFormulaCard(sender); }, {}, true,
       view, {}, help}};
  if (!view) return keys;
  const auto menu = [this](forms::TControl*) { Application().GetPresenter().ShowMenu(*draw3D_); };
  keys.push_back(key("View menu", "Shift+F10", menu));
  keys.push_back(key("View menu", "Menu", menu));
  for (const TViewKey& viewKey : ViewKeys())
    keys.push_back(key(std::string("View ") + viewKey.shortcut, viewKey.shortcut,
                       [this, &viewKey](forms::TControl*) { ViewKey(viewKey); }));
  return keys;
}

TViewTexts TControl_Panel::ViewTexts() const {
  return {EditAlfa->Text(), EditBeta->Text(), EditX1->Text(),
          EditX2->Text(),   EditY1->Text(),   EditY2->Text()};
}

TViewTexts TControl_Panel::ViewValues() const {
  return {ReadAs(*EditAlfa), ReadAs(*EditBeta), ReadAs(*EditX1),
          ReadAs(*EditX2),   ReadAs(*EditY1),   ReadAs(*EditY2)};
}

void TControl_Panel::ViewKey(const TViewKey& key) {
  steering_.Key(key, home_);
  RecordStep(key.shortcut);
}

void TControl_Panel::RecordStep(const std::string& run) {
  history_.Record({Texts(), options_.parameters}, run);
}

void TControl_Panel::Undo(forms::TControl*) {
  RecordStep();
  if (const std::optional<TUndoStep> step = history_.Undo()) StartWithAll(*step);
}

void TControl_Panel::Redo(forms::TControl*) {
  RecordStep();
  if (const std::optional<TUndoStep> step = history_.Redo()) StartWithAll(*step);
}

void TControl_Panel::StartWithAll(const TUndoStep& step) {
  const TPanelTexts& texts = step.texts;
  options_.parameters = step.parameters;
  ShowParameters();
  for (int f = 0; f < field::kCount; ++f) edits_[f]->SetText(texts[f]);
  // y to comes back as it was (the design's "7" stays "7"), unless the view
  // window has changed shape since: then it follows the window, as leaving
  // an edge would set it, so that the picture keeps its proportions.
  const std::string kept = EditY2->Text();
  SetY2(this);
  try {
    const std::optional<numeric::Extended> was = numeric::ReadNumber(kept);
    if (was && FormatY2(static_cast<double>(*was)) == EditY2->Text()) EditY2->SetText(kept);
  } catch (const numeric::FloatFaultError&) {  // not a y to the rule could give
  }
  Start_Button->Click();
}

}  // namespace panel
