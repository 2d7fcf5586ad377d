/*
 * Keeps a form hidden at first, ends the application when the main form closes but only hides
 * others, and looks controls up by exact name.
 */
#include "platform/Form.h"

#include "platform/Application.h"

namespace ui {

TForm::TForm(TApplication& application, std::string name)
    : TControl(ControlKind::Form, std::move(name), this, nullptr), application_(application) {
  SetVisible(false);  // shown when its creation completes
}

// The controls still exist here; QtPresenter's FormDestroyed reads their forms.
TForm::~TForm() { application_.GetPresenter().FormDestroyed(*this); }

void TForm::Close() {
  if (application_.MainForm() == this)
    application_.Terminate();
  else
    Hide();
}

TControl* TForm::FindControl(const std::string& name) const {
  for (const auto& control : controls_)
    if (control->Name() == name) return control.get();
  return nullptr;
}

}  // namespace ui
