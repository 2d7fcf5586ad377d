// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/Application.h"

#include <cstdlib>

namespace forms {

// Links the forms and their handlers to the presenter, which runs the loop and shows the message
// boxes. Handlers go through Dispatch, so a floating-point fault in one becomes a report instead
// of leaving the loop.
TApplication::TApplication(Presenter& presenter, std::string title)
    : presenter_(presenter), title_(std::move(title)) {}

TApplication::~TApplication() {
  // Later forms may refer to earlier ones; destroy them newest first.
  while (!forms_.empty()) forms_.pop_back();
}

// The presenter learns of the form before OnCreate runs, and the form is shown after it. A
// floating-point fault in OnCreate is reported by Dispatch, and the form is still shown.
void TApplication::Completed(TForm& form) {
  presenter_.FormCreated(form);
  Dispatch([&form] {
    if (form.OnCreate) form.OnCreate(&form);
  });
  // The first form to get here becomes the main one; later forms don't replace it.
  if (!mainForm_) mainForm_ = &form;
  form.Show();
}

int TApplication::Run() { return presenter_.Run(); }

void TApplication::Terminate() { presenter_.Quit(); }

void TApplication::Halt(int code) {
  presenter_.Halt(code);
  std::abort();  // a presenter's Halt never returns
}

// Other exception types pass through to the caller.
void TApplication::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const numeric::FloatFaultError& error) {
    ShowFaultReport(error.fault);
  }
}

void TApplication::ShowFaultReport(numeric::FloatFault fault, const std::string& detail) {
  std::string text(numeric::FaultText(fault));
  if (!detail.empty()) text.append("\n").append(detail);
  presenter_.ShowMessageBox({MessageBox::Kind::FaultReport, title_, text});
}

void TApplication::ShowError(const std::string& text, bool aligned) {
  presenter_.ShowMessageBox({MessageBox::Kind::Error, "Error", text, aligned});
}

void TApplication::ShowError(const std::string& text, bool aligned, std::string offer,
                             std::function<void()> onOffer) {
  presenter_.ShowMessageBox(
      {MessageBox::Kind::Error, "Error", text, aligned, std::move(offer), std::move(onOffer)});
}

// The wrapper captures this, so the application must still exist when the presenter runs it.
void TApplication::Post(std::function<void()> handler) {
  presenter_.Post([this, handler = std::move(handler)] { Dispatch(handler); });
}

}  // namespace forms
