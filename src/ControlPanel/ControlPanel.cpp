// The control panel's form and its handlers for creation, Exit and the
// recomputed upper y limit.

#include "ControlPanel/ControlPanel.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "ControlPanel/PanelDesign.h"
#include "Graph3d_2005/Draw3D.h"
#include "numeric/NumberRule.h"

namespace panel {

using graph3d::Draw3D;
using numeric::Extended;

// Null until the last statement of the constructor sets it, so nothing that runs while the
// controls are being built can rely on it.
TControl_Panel* Control_Panel = nullptr;

ui::TFont DesignFont(FontRole role) {
  switch (role) {
    case FontRole::Panel: return {"DejaVu Sans", 10};
    case FontRole::Label: return {"DejaVu Sans", 11};
    case FontRole::Symbol: return {"DejaVu Sans", 9, true};
    case FontRole::Credit: return {"DejaVu Sans", 9};
    case FontRole::Light: return {"DejaVu Sans", 10};
  }
  return {"DejaVu Sans", 10};
}

namespace {

// Registers the control under its design name, the key by which Bind finds it later. Static texts
// take the default branch, so a new kind of control would need its own case here.
ui::TControl* AddControl(ui::TForm& form, const ControlDesign& design) {
  const std::string name(design.name);
  switch (design.kind) {
    case ui::ControlKind::Button: return form.Add<ui::TButton>(name);
    case ui::ControlKind::Edit: return form.Add<ui::TEdit>(name);
    default: return form.Add<ui::TStaticText>(name);
  }
}

// The cast is unchecked: T must be the class AddControl created for that name, so the bind list in
// the constructor has to agree with the kinds in the design list.
template <class T>
T* Bind(const ui::TForm& form, const char* name) {
  return static_cast<T*>(form.FindControl(name));
}

// Y2 as the edit shows it: fixed point, two decimals rounded half away
// from zero, at least four characters wide.
std::string FormatY2(double value) {
  const Extended hundredths = std::round(static_cast<Extended>(value) * 100);  // exact product
  char digits[5000];
  // Prints at least three digits, so one is left in front of the point: 0.05 gives 5, then "005",
  // then "0.05".
  std::snprintf(digits, sizeof digits, "%03.0Lf", std::fabs(hundredths));
  const std::size_t length = std::strlen(digits);
  std::string text;
  // The sign comes from the rounded value: -0.5 becomes "-0.50", but -0.001 rounds to zero and
  // shows "0.00" without a minus.
  if (hundredths < 0) text.push_back('-');
  text.append(digits, length - 2).append(".").append(digits + length - 2);
  while (text.size() < 4) text.insert(text.begin(), ' ');
  return text;
}

}  // namespace

TControl_Panel::TControl_Panel(ui::TApplication& application)
    : ui::TForm(application, "Control_Panel") {
  SetCaption("Control Panel");
  SetBounds(18, 44, 406, 249);
  SetFont(DesignFont(FontRole::Panel));
  // All controls have to exist before the binding below looks them up by name.
  for (const ControlDesign& design : kPanelDesign) {
    ui::TControl* control = AddControl(*this, design);
    control->SetBounds(design.left, design.top, design.width, design.height);
    control->SetText(std::string(design.text));
    control->SetFont(DesignFont(design.font));
  }

// The member's own name, turned into a string, is the lookup key, so renaming a control means
// renaming its member too.
#define TESSALINE_BIND(Type, Name) Name = Bind<ui::Type>(*this, #Name)
  TESSALINE_BIND(TButton, Start_Button);
  TESSALINE_BIND(TStaticText, StaticText10);
  TESSALINE_BIND(TEdit, EditAlfa);
  TESSALINE_BIND(TEdit, EditBeta);
  TESSALINE_BIND(TStaticText, StaticText14);
  TESSALINE_BIND(TStaticText, StaticText15);
  TESSALINE_BIND(TStaticText, StaticText16);
  TESSALINE_BIND(TEdit, EditX1);
  TESSALINE_BIND(TEdit, EditX2);
  TESSALINE_BIND(TEdit, EditY1);
  TESSALINE_BIND(TEdit, EditY2);
  TESSALINE_BIND(TButton, Exit_Button);
  TESSALINE_BIND(TStaticText, StaticText1);
  TESSALINE_BIND(TEdit, EditR1);
  TESSALINE_BIND(TEdit, EditR2);
  TESSALINE_BIND(TEdit, EditS1);
  TESSALINE_BIND(TEdit, EditS2);
  TESSALINE_BIND(TStaticText, StaticText2);
  TESSALINE_BIND(TStaticText, StaticText3);
  TESSALINE_BIND(TStaticText, StaticText4);
  TESSALINE_BIND(TEdit, EditRovX);
  TESSALINE_BIND(TEdit, EditRovY);
  TESSALINE_BIND(TEdit, EditRovZ);
  TESSALINE_BIND(TStaticText, StaticText5);
  TESSALINE_BIND(TStaticText, StaticText6);
  TESSALINE_BIND(TStaticText, StaticText7);
  TESSALINE_BIND(TStaticText, StaticText8);
  TESSALINE_BIND(TStaticText, StaticText9);
  TESSALINE_BIND(TEdit, EditD);
  TESSALINE_BIND(TStaticText, StaticText11);
  TESSALINE_BIND(TStaticText, StaticText12);
  TESSALINE_BIND(TStaticText, StaticText13);
  TESSALINE_BIND(TEdit, EditAlfaLight);
  TESSALINE_BIND(TEdit, EditBetaLight);
  TESSALINE_BIND(TStaticText, StaticText17);
  TESSALINE_BIND(TEdit, EditSegmR);
  TESSALINE_BIND(TEdit, EditSegmS);
#undef TESSALINE_BIND

  EditY2->SetEnabled(false);  // shows the computed value only
  Start_Button->OnClick = [this](ui::TControl* sender) { Plocha(sender); };
  Exit_Button->OnClick = [this](ui::TControl* sender) { Exit(sender); };
  // Y2 is computed from these three edits, so leaving any of them refreshes it.
  for (ui::TEdit* edit : {EditX1, EditX2, EditY1})
    edit->OnExit = [this](ui::TControl* sender) { SetY2(sender); };
  // Only registered here; the view window is created when OnCreate fires, and Exit and SetY2
  // dereference Draw3D, so they depend on that having happened.
  OnCreate = [this](ui::TControl* sender) { SetDraw3D(sender); };
  Control_Panel = this;
}

// CreateForm comes first because the remaining lines use the Draw3D it is given to fill. Show
// comes last, once the size, images, position and caption are set.
void TControl_Panel::SetDraw3D(ui::TControl*) {
  Application().CreateForm(Draw3D);
  Draw3D->Image->SetAlign(ui::TAlign::None);
  Draw3D->SetClientWidth(500);
  Draw3D->SetClientHeight(500);
  // Both images match the client area set above; change the three sizes together.
  Draw3D->PrepareImage(500, 500);
  Draw3D->PrepareMemoryImage(500, 500);
  Draw3D->SetTop(40);
  Draw3D->SetLeft(430);
  Draw3D->SetCaption("Tessaline");
  Draw3D->Show();
}

void TControl_Panel::Exit(ui::TControl*) {
  Draw3D->Hide();
  // The header declares this handler [[noreturn]], so Halt must not come back.
  Application().Halt(0);
}

// With the default edits and a 500 by 500 client area, x from -7 to 7 and y from -7 give 500 * 14
// / 500 - 7 = 7. The edits are stored one by one, so a fault while reading a later one leaves the
// earlier ones already updated.
void TControl_Panel::SetY2(ui::TControl*) {
  // 1. The window's edges, as typed and without narrowing.
  Draw3D->X1 = numeric::StoreDouble(numeric::ReadNumber(EditX1->Text()));
  Draw3D->X2 = numeric::StoreDouble(numeric::ReadNumber(EditX2->Text()));
  Draw3D->Y1 = numeric::StoreDouble(numeric::ReadNumber(EditY1->Text()));
  // 2. Keep the picture's aspect ratio; a fault leaves Y2 and EditY2 alone.
  const Extended height = Draw3D->ClientHeight();
  // Widened before subtracting, so the span is not first rounded to double. A reversed window is
  // not rejected here: X1 = 7 and X2 = -7 make the span -14 and put Y2 below Y1.
  const Extended spanX = static_cast<Extended>(Draw3D->X2) - Draw3D->X1;
  const Extended y2 = numeric::Divide(height * spanX, Draw3D->ClientWidth()) + Draw3D->Y1;
  Draw3D->Y2 = numeric::StoreDouble(y2);
  // 3. Show it with two decimals; the next Start reads it back from there.
  EditY2->SetText(FormatY2(Draw3D->Y2));
}

}  // namespace panel
