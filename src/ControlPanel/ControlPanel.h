#pragma once
// The control panel: the form in which the user sets up a picture, and its
// handlers. Creating the panel creates the view window.

#include "ControlPanel/PanelDesign.h"
#include "ControlPanel/StartRun.h"
#include "platform/Application.h"

namespace panel {

class TControl_Panel : public ui::TForm {
 public:
  explicit TControl_Panel(ui::TApplication& application);

  // Controls, in declaration and tab order, from the panel's design list.
#define TESSALINE_MEMBER(kind, name, ...) ui::T##kind* name = nullptr;
  TESSALINE_PANEL_CONTROLS(TESSALINE_MEMBER)
#undef TESSALINE_MEMBER

  // The edit of each field, by the design's index.
  ui::TEdit* FieldEdit(field::Field f) const { return edits_[f]; }
  // Every edit's text, as a Start run reads them.
  TPanelTexts Texts() const;

  // How the latest Start run ended, with its figures.
  TRunOutcome Run;

  // Handlers.
  void Plocha(ui::TControl* Sender);
  [[noreturn]] void Exit(ui::TControl* Sender);
  void SetY2(ui::TControl* Sender);
  void SetDraw3D(ui::TControl* Sender);

 private:
  std::array<ui::TEdit*, field::kCount> edits_{};
};

// The one control panel of the program, set while it exists.
extern TControl_Panel* Control_Panel;

}  // namespace panel
