#pragma once
// The control panel: the form in which the user sets up a picture, and its
// handlers. Creating the panel creates the view window.

#include "ControlPanel/StartRun.h"
#include "platform/Application.h"

namespace panel {

class TControl_Panel : public ui::TForm {
 public:
  explicit TControl_Panel(ui::TApplication& application);

  // Controls, in declaration and tab order.
  ui::TButton* Start_Button;
  ui::TStaticText* StaticText10;
  ui::TEdit* EditAlfa;
  ui::TEdit* EditBeta;
  ui::TStaticText* StaticText14;
  ui::TStaticText* StaticText15;
  ui::TStaticText* StaticText16;
  ui::TEdit* EditX1;
  ui::TEdit* EditX2;
  ui::TEdit* EditY1;
  ui::TEdit* EditY2;
  ui::TButton* Exit_Button;
  ui::TStaticText* StaticText1;
  ui::TEdit* EditR1;
  ui::TEdit* EditR2;
  ui::TEdit* EditS1;
  ui::TEdit* EditS2;
  ui::TStaticText* StaticText2;
  ui::TStaticText* StaticText3;
  ui::TStaticText* StaticText4;
  ui::TEdit* EditRovX;
  ui::TEdit* EditRovY;
  ui::TEdit* EditRovZ;
  ui::TStaticText* StaticText5;
  ui::TStaticText* StaticText6;
  ui::TStaticText* StaticText7;
  ui::TStaticText* StaticText8;
  ui::TStaticText* StaticText9;
  ui::TEdit* EditD;
  ui::TStaticText* StaticText11;
  ui::TStaticText* StaticText12;
  ui::TStaticText* StaticText13;
  ui::TEdit* EditAlfaLight;
  ui::TEdit* EditBetaLight;
  ui::TStaticText* StaticText17;
  ui::TEdit* EditSegmR;
  ui::TEdit* EditSegmS;

  // The values of the latest Start run, as far as it went; the command
  // line reports them.
  StartRun Run;

  // Handlers.
  void Plocha(ui::TControl* Sender);     // Start: StartCommand.cpp
  [[noreturn]] void Exit(ui::TControl* Sender);
  void SetY2(ui::TControl* Sender);
  void SetDraw3D(ui::TControl* Sender);
};

// The one control panel of the program, set while it exists.
extern TControl_Panel* Control_Panel;

}  // namespace panel
