// The painting list, its depth sort and the painting from far to near.

#include <cmath>

#include "ControlPanel/DepthSort.h"
#include "ControlPanel/Palette.h"
#include "ControlPanel/SurfaceSteps.h"
#include "Graph3d_2005/raster/Raster.h"
#include "numeric/Checked.h"

namespace panel {

using graph3d::TRgb;

TRgb CornerColour(float intensity, const Palette& palette) {
  // A Single (24 bits) times a constant below 256 (8 bits) is exact in a
  // Double, so truncating the Double product gives exactly what truncating
  // the extended one gives, without switching the x87 unit's rounding for
  // each channel (which cost a fifth of the largest run). The intensity is
  // a stored cosine: finite, of magnitude about 1 at most.
  const double magnitude = std::fabs(static_cast<double>(intensity));
  const auto channel = [magnitude](int constant) {
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(magnitude * constant));
  };
  return {channel(palette.red), channel(palette.green), channel(palette.blue)};
}

// Each corner takes the intensity of the cell that starts there, except in
// the flat rows of the first half.
std::int32_t BuildDrawList(const TFacetGrid& facets, std::int32_t I, std::int32_t J,
                           TFacet* list) {
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= I - 2; ++i) {
    for (std::int32_t j = 1; j <= J - 2; ++j, ++k) {
      TFacet& e = list[k];
      e = facets[i][j];
      e.Shade[1] = facets[i][j + 1].Shade[0];
      e.Shade[2] = facets[i + 1][j + 1].Shade[0];
      e.Shade[3] = facets[i + 1][j].Shade[0];
      if (i < (I - 2) / 2) e.Shade[1] = e.Shade[2] = e.Shade[3] = facets[i][j].Shade[0];
    }
  }
  return k;
}

namespace {

// One triangle of an entry; its palette is chosen by one intensity.
void PaintTriangle(const graph3d::TView& view, const TRunBuffers& buffers, const TFacet& e,
                   int a, int b, int c, float chooser) {
  const Palette& palette = chooser > 0 ? kFrontPalette : kBackPalette;
  graph3d::DrawTriangle(view, buffers.picture, e.Corner[a], e.Corner[b], e.Corner[c],
                        CornerColour(e.Shade[a], palette),
                        CornerColour(e.Shade[b], palette), CornerColour(e.Shade[c], palette));
}

}  // namespace

void PaintSurface(const graph3d::TView& view, const TRunBuffers& buffers, TRunOutcome& run,
                  TRunPresentation& presentation) {
  run.N = BuildDrawList(buffers.facets, run.I, run.J, buffers.drawList);
  if (run.N > 0) SortFacets(buffers.drawList, 0, run.N - 1);
  for (std::int32_t k = run.N - 1; k >= 0; --k) {
    const TFacet& e = buffers.drawList[k];
    PaintTriangle(view, buffers, e, 0, 1, 2, e.Shade[0]);
    PaintTriangle(view, buffers, e, 0, 3, 2, e.Shade[2]);
    if (k % 100 == 0) presentation.Repaint(k == 0);
  }
}

}  // namespace panel
