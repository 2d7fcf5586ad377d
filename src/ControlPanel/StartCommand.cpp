// The Start command: reads the panel, clears the picture, sets up the view
// and paints the surface.

#include "ControlPanel/ControlPanel.h"
#include "ControlPanel/StartRun.h"
#include "Graph3d_2005/Draw3D.h"
#include "numeric/NumberRule.h"

namespace panel {

using graph3d::Draw3D;

namespace {

double Narrowed(const ui::TEdit* edit) {
  return numeric::Narrow40(numeric::ReadNumber(edit->Text()));
}

double Plain(const ui::TEdit* edit) {
  return numeric::StoreDouble(numeric::ReadNumber(edit->Text()));
}

// Copies every edit into the view state or into the run's own values.
void ReadControls(const TControl_Panel& p, StartRun& run) {
  Draw3D->X1 = Narrowed(p.EditX1);
  Draw3D->X2 = Narrowed(p.EditX2);
  Draw3D->Y1 = Narrowed(p.EditY1);
  Draw3D->Y2 = Narrowed(p.EditY2);
  Draw3D->R1 = Narrowed(p.EditR1);
  Draw3D->R2 = Narrowed(p.EditR2);
  Draw3D->S1 = Narrowed(p.EditS1);
  Draw3D->S2 = Narrowed(p.EditS2);
  run.SegmR = numeric::TruncInt32(Narrowed(p.EditSegmR));
  run.SegmS = numeric::TruncInt32(Narrowed(p.EditSegmS));
  run.RovX = p.EditRovX->Text();
  run.RovY = p.EditRovY->Text();
  run.RovZ = p.EditRovZ->Text();
  run.Alfa = Plain(p.EditAlfa);
  run.Beta = Plain(p.EditBeta);
  Draw3D->AlfaLight = Plain(p.EditAlfaLight);
  Draw3D->BetaLight = Plain(p.EditBetaLight);
  Draw3D->Dist = Plain(p.EditD);
}

}  // namespace

void TControl_Panel::Plocha(ui::TControl*) {
  Run = StartRun{};
  ReadControls(*this, Run);
  Draw3D->Show();
  Draw3D->ClearImage(255, 255, 230);
  RunSurface(*Draw3D, Run);
}

}  // namespace panel
