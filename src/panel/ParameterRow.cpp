// SPDX-License-Identifier: GPL-3.0-or-later
// The row of parameters under the formulas: K, N and T, each an edit that
// starts at 0, in the strip the design leaves free at the panel's foot.
// Their texts are the draw options' parameters: a run, a saved scene and
// the formulas' notes take them from there.

#include "panel/ControlPanel.h"

#include "scene/NumberCheck.h"

namespace panel {

using scene::IsNumber;
using scene::TParameters;
using scene::kParameterCount;
using scene::kParameterDesigns;
namespace {

struct TPlace {
  int left, top, width, height;
};

constexpr TPlace kCaption{13, 193, 70, 20};
constexpr int kTop = 192, kFirstLabel = 86, kLabelWidth = 18, kEditWidth = 30, kStride = 52;

}  // namespace

void TControl_Panel::AddParameterRow() {
  const auto place = [](forms::TControl* control, TPlace at, FontRole font) {
    control->SetBounds(at.left, at.top, at.width, at.height);
    control->SetFont(DesignFont(font));
  };
  forms::TStaticText* caption = Add<forms::TStaticText>("StaticTextParameters");
  caption->SetText("Parameters");
  place(caption, kCaption, FontRole::Label);
  for (int p = 0; p < kParameterCount; ++p) {
    const std::string letter(1, kParameterDesigns[p].letter);
    const int left = kFirstLabel + p * kStride;
    forms::TStaticText* label = Add<forms::TStaticText>("StaticText" + letter);
    label->SetText(letter + "=");
    place(label, {left, kTop + 1, kLabelWidth, 20}, FontRole::Label);
    forms::TEdit* edit = parameterEdits_[p] = Add<forms::TEdit>("Edit" + letter);
    place(edit, {left + kLabelWidth, kTop, kEditWidth, 21}, FontRole::Panel);
    edit->SetText(TParameters{}.texts[p]);
    edit->OnChange = [this, p, edit](forms::TControl*) {
      options_.parameters.texts[p] = edit->Text();
      const bool number = IsNumber(edit->Text());
      edit->SetMarked(!number);
      edit->SetHint(number ? "" : "not a number");
      MarkFormulas();
      sliders_.Follow();
      ShowTitle();
    };
    edit->OnEnter = [this, edit](forms::TControl*) {
      edit->Exit();
      Start_Button->Click();
    };
  }
  sliders_.Create();
}

void TControl_Panel::ShowParameters() {
  const TParameters parameters = options_.parameters;  // typing in changes options_
  for (int p = 0; p < kParameterCount; ++p)
    if (parameterEdits_[p]->Text() != parameters.texts[p])
      parameterEdits_[p]->SetText(parameters.texts[p]);
  sliders_.Follow();
}

}  // namespace panel
