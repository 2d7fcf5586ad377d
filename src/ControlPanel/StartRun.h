#pragma once
// The values of one Start run and the two halves of the run after the
// panel has been read and the picture cleared.

#include <cstdint>
#include <string>

#include "Graph3d_2005/Draw3D.h"

namespace panel {

// How a run ended: painted, stopped at a message, or ended by a fault.
struct StartRun {
  // Read from the panel.
  std::int32_t SegmR = 0, SegmS = 0;
  double Alfa = 0, Beta = 0;
  std::string RovX, RovY, RovZ;
  // Filled while running: the compiled formulas, the last message, the
  // rows and columns sampled and the entries painted.
  graph3d::TPostfixCode CodeX, CodeY, CodeZ;
  std::string Msg;
  std::int32_t I = 0, J = 0, N = 0;
};

// Sets up window, view and light, compiles and samples (SurfaceSampling.cpp)
// and paints (SurfacePainting.cpp). A message is shown in the error box.
void RunSurface(graph3d::TDraw3D& view, StartRun& run);

// Copies the inner cells of an I x J grid into DrawList, giving each corner
// its intensity; returns the number of entries.
std::int32_t BuildDrawList(std::int32_t I, std::int32_t J);

// Builds the painting list from the sampled grid, sorts it from near to far
// and paints it from the farthest entry to the nearest.
void PaintSurface(graph3d::TDraw3D& view, StartRun& run);

}  // namespace panel
