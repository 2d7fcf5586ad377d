// The painting list, its depth sort and the painting from far to near.
//
// Painting is shared out in two ways that give the bytes of painting one
// triangle after the other. First every entry's corners are projected and
// coloured, entries split among the threads: a projection is a pure
// function of the corner. Then the picture is painted in horizontal bands,
// one a thread, each band taking every triangle in the list's order: a
// triangle's pixels depend only on the triangle itself.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ControlPanel/DepthSort.h"
#include "ControlPanel/Palette.h"
#include "ControlPanel/SurfaceSteps.h"
#include "ControlPanel/WorkShare.h"
#include "Graph3d_2005/raster/Raster.h"
#include "numeric/Checked.h"

namespace panel {

using graph3d::TPixelPoint;
using graph3d::TPoint3D;
using graph3d::TRgb;
using graph3d::TView;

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

// The two triangles of an entry, (0, 1, 2) and (0, 3, 2), each with its
// palette chosen by one intensity.
constexpr int kTriangles[2][3] = {{0, 1, 2}, {0, 3, 2}};
constexpr int kChooser[2] = {0, 2};

// An entry's corners as pixels and its triangles' corner colours, or the
// fault that projecting a triangle's corners raises first.
struct TProjected {
  TPixelPoint pixel[4];
  TRgb colour[2][3];
  std::optional<numeric::FloatFault> fault[2];
};

TPixelPoint Pixel(const TView& view, TPoint3D onPlane) {
  const graph3d::TPlanePoint p = graph3d::ProjectPoint(view, onPlane);
  return {graph3d::ScreenX(view, p.u), graph3d::ScreenY(view, p.v)};
}

// In the order drawing the triangles one by one meets the faults: the first
// triangle projects corners 0, 1 and 2 onto the plane, then maps each to a
// pixel; the second does the same for 0, 3 and 2, of which only corner 3 is
// new (0 and 2 gave the same results a moment before).
TProjected Project(const TView& view, const TFacet& e) {
  TProjected out;
  try {
    const TPoint3D c0 = graph3d::CentralProject(view, e.Corner[0]);
    const TPoint3D c1 = graph3d::CentralProject(view, e.Corner[1]);
    const TPoint3D c2 = graph3d::CentralProject(view, e.Corner[2]);
    out.pixel[0] = Pixel(view, c0);
    out.pixel[1] = Pixel(view, c1);
    out.pixel[2] = Pixel(view, c2);
  } catch (const numeric::FloatFaultError& error) {
    out.fault[0] = error.fault;
    return out;
  }
  try {
    out.pixel[3] = Pixel(view, graph3d::CentralProject(view, e.Corner[3]));
  } catch (const numeric::FloatFaultError& error) {
    out.fault[1] = error.fault;
  }
  for (int t = 0; t < 2; ++t) {
    const Palette& palette = e.Shade[kChooser[t]] > 0 ? kFrontPalette : kBackPalette;
    for (int c = 0; c < 3; ++c) out.colour[t][c] = CornerColour(e.Shade[kTriangles[t][c]], palette);
  }
  return out;
}

// Below this many entries one thread does it all.
constexpr std::int32_t kEntriesPerThread = 2000;
// Entries painted between two looks at the repaints due: a multiple of the
// hundred after which the window is repainted.
constexpr std::int32_t kChunk = 1000;

// Paints entries hi down to lo in one band of rows; stops at a fault.
void PaintBand(const std::vector<TProjected>& projected, std::int32_t hi, std::int32_t lo,
               ui::TBitmap& picture, graph3d::TRows rows) {
  for (std::int32_t k = hi; k >= lo; --k) {
    const TProjected& p = projected[k];
    for (int t = 0; t < 2; ++t) {
      if (p.fault[t]) return;
      const int* corner = kTriangles[t];
      graph3d::ShadeTriangle(picture, p.pixel[corner[0]], p.pixel[corner[1]], p.pixel[corner[2]],
                             p.colour[t][0], p.colour[t][1], p.colour[t][2], rows);
    }
  }
}

}  // namespace

void PaintSurface(const TView& view, const TRunBuffers& buffers, TRunOutcome& run,
                  TRunPresentation& presentation, int threads) {
  run.N = BuildDrawList(buffers.facets, run.I, run.J, buffers.drawList);
  if (run.N > 0) SortFacets(buffers.drawList, 0, run.N - 1);
  const int parts = Parts(threads, static_cast<std::size_t>(run.N), kEntriesPerThread);

  // 1. Every entry projected and coloured, in contiguous shares.
  std::vector<TProjected> projected(run.N);
  const std::int32_t share = (run.N + parts - 1) / parts;
  RunParts(parts, [&](int part) {
    const std::int32_t end = std::min(run.N, (part + 1) * share);
    for (std::int32_t k = part * share; k < end; ++k)
      projected[k] = Project(view, buffers.drawList[k]);
  });

  // 2. From the farthest entry to the nearest, in bands, a chunk at a time;
  // the repaints due after an entry follow its chunk, and a fault ends the
  // painting where drawing one triangle after the other would meet it.
  ui::TBitmap& picture = buffers.picture;
  const int band = (picture.Height() + parts - 1) / parts;
  for (std::int32_t hi = run.N - 1; hi >= 0; hi -= kChunk) {
    const std::int32_t lo = std::max(0, hi - kChunk + 1);
    RunParts(parts, [&](int part) {
      PaintBand(projected, hi, lo, picture, {part * band, (part + 1) * band});
    });
    for (std::int32_t k = hi; k >= lo; --k) {
      for (const auto& fault : projected[k].fault)
        if (fault) numeric::RaiseFault(*fault);
      if (k % 100 == 0) presentation.Repaint(k == 0);
    }
  }
}

}  // namespace panel
