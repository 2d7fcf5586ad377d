// Placeholder until the sampling lands.
#include "ControlPanel/StartRun.h"

namespace panel {
void RunSurface(graph3d::TDraw3D& view, StartRun& run) {
  view.SetWindow(view.X1, view.X2, view.Y1, view.Y2);
  (void)run;
}
}  // namespace panel
