// The second half of the Start command: the painting list, its depth sort
// and the painting from far to near.

#include <cmath>

#include "ControlPanel/DepthSort.h"
#include "ControlPanel/Facets.h"
#include "ControlPanel/Palette.h"
#include "ControlPanel/StartRun.h"
#include "numeric/Checked.h"

namespace panel {

using graph3d::TDraw3D;
using graph3d::TPoint3D;

Rgb CornerColour(float intensity, const Palette& palette) {
  const auto channel = [intensity](int constant) {
    const numeric::Extended product = static_cast<numeric::Extended>(intensity) * constant;
    return static_cast<std::uint8_t>(numeric::TruncInt32(std::fabs(product)));
  };
  return {channel(palette.red), channel(palette.green), channel(palette.blue)};
}

// Each corner takes the intensity of the cell that starts there, except in
// the flat rows of the first half.
std::int32_t BuildDrawList(std::int32_t I, std::int32_t J) {
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= I - 2; ++i) {
    for (std::int32_t j = 1; j <= J - 2; ++j, ++k) {
      TFacet& e = DrawList[k];
      e = Facets[i][j];
      e.Shade[1] = Facets[i][j + 1].Shade[0];
      e.Shade[2] = Facets[i + 1][j + 1].Shade[0];
      e.Shade[3] = Facets[i + 1][j].Shade[0];
      if (i < (I - 2) / 2) e.Shade[1] = e.Shade[2] = e.Shade[3] = Facets[i][j].Shade[0];
    }
  }
  return k;
}

namespace {

// One triangle of an entry; its palette is chosen by one intensity.
void PaintTriangle(TDraw3D& view, const TFacet& e, int a, int b, int c, float chooser) {
  const Palette& palette = chooser > 0 ? kFrontPalette : kBackPalette;
  const Rgb ca = CornerColour(e.Shade[a], palette);
  const Rgb cb = CornerColour(e.Shade[b], palette);
  const Rgb cc = CornerColour(e.Shade[c], palette);
  view.DrawTriangle(e.Corner[a], e.Corner[b], e.Corner[c], ca.red, ca.green, ca.blue, cb.red,
                    cb.green, cb.blue, cc.red, cc.green, cc.blue);
}

}  // namespace

void PaintSurface(TDraw3D& view, StartRun& run) {
  run.N = BuildDrawList(run.I, run.J);
  if (run.N > 0) SortFacets(0, run.N - 1);
  for (std::int32_t k = run.N - 1; k >= 0; --k) {
    const TFacet& e = DrawList[k];
    PaintTriangle(view, e, 0, 1, 2, e.Shade[0]);
    PaintTriangle(view, e, 0, 3, 2, e.Shade[2]);
    if (k % 100 == 0) view.Image->Repaint();
  }
}

}  // namespace panel
