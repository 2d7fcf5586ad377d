// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps of a Start run after the view is set up: sampling the grid into
// facets, building the painting list, and painting it. Declared here for
// the run itself, its tests and its benchmarks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "scene/DrawOptions.h"
#include "scene/SceneValues.h"
#include "render/CompiledFormulas.h"
#include "render/CornerPaint.h"
#include "render/StartRun.h"
#include "threads/WorkShare.h"
#include "formula/PostfixCode.h"
#include "raster/Colour.h"
#include "raster/PixelPoint.h"

namespace render {

class TGridCache;

// The Start command on the given buffers after ReadControls, from its
// values and compiled formulas, setting up `state`; its work shared among
// `workers` (see TRenderer::Run), its corner values taken from or kept in
// `grids`; a set `stop` ends it at its next look.
TRunOutcome RunStart(const scene::TSceneValues& values, const TCompiledFormulas& formulas,
                     TViewState& state, const TRunBuffers& buffers,
                     TRunPresentation& presentation, threads::TWorkers& workers, TGridCache& grids,
                     const std::atomic<bool>* stop = nullptr, const scene::TDrawOptions& options = {});

// The view state as ReadControls leaves it: the window, the ranges, the
// light's angles, Center Dist and the parameters.
TViewState ReadView(const scene::TSceneValues& values);

// What the grid's walk, run on copies of R and S evaluating nothing, found.
struct TGridCheck {
  // Why the grid it fills would not fit Facets: None when it fits, ZeroRange
  // or NegativeCount when the walk would never end for that reason, else
  // TooManySegments (also for a step too small to move R or S).
  TGridMessage problem = TGridMessage::None;
  // When it does not fit: the range or count edit that makes it so.
  std::optional<scene::field::Field> about = std::nullopt;
  // When it fits: the corners the walk visits, up to a fault if it meets one.
  std::size_t corners = 0;
};
TGridCheck CheckGrid(const render::TViewState& state, std::int32_t SegmR, std::int32_t SegmS);

class TCornerValues;

// Fills `facets` from the corners' `values`, moving state.R and state.S
// over the grid; sets the outcome's I and J when the walk ends, whole or at
// a message, and its count of missing cells. A message or fault in a cell
// that is not painted (row 0, column 0, the last row and the last column)
// leaves that cell missing and the sampling goes on; in a painted cell it
// ends the sampling, unless `holes`: then that cell goes missing too,
// counted in the outcome's holes with the first of them, and only when
// every painted cell is missing does the sampling end as it would without
// holes. Returns false at a message or fault, which ends the outcome there
// (with the formula that met it and the point); a fault of the walk itself
// is raised. The work is shared among `workers`, with the same result for any
// number.
bool SampleGrid(const TCornerValues& values, render::TViewState& state, TFacetGrid& facets,
                TRunOutcome& outcome, threads::TWorkers& workers, bool holes = false);

// The most a run keeps beside the grid for its painting list, on the
// largest grid: each grid point's pixel, each entry's pixels, rows and key,
// and with exact hiding each entry's triangles' planes.
std::uint64_t PaintingListBytes(bool exactHiding);

// Squared distance from the eye, formed in extended precision and rounded
// once to Single.
float DepthKey(const geometry::TPoint3D& eye, const geometry::TPoint3D& p);

// The cell's intensity: the cosine between its normal and the light, or 0
// when the eye and the light lie on opposite sides of the cell.
// With soft light: SoftIntensity.
float Intensity(const render::TViewState& state, const TFacet& f);

// Soft light on the side of the cell the eye sees (front for c >= 0, the
// cosine between the eye's ray and the normal, back otherwise, as the sign
// tells): the ambient part plus the rest times the cosine with the light
// on that side, 0 when the light lies on the other side.
float SoftIntensity(double c, float shade);

// The painting list holds the inner cells of an I x J grid, row by row:
// entry k is cell (1 + k / (J - 2), 1 + k % (J - 2)). This is entry k, each
// corner given the intensity of the cell that starts there (its own where
// that cell is missing), except in the flat rows: those of the first half,
// or by `shading` none or all.
TFacet DrawListEntry(const TFacetGrid& facets, std::int32_t I, std::int32_t J, std::int32_t k,
                     scene::TDrawOptions::Shading shading = scene::TDrawOptions::Shading::System);

// The entries' keys in the order sorting the painting list from near to far
// leaves the entries; the entries of missing cells are left out.
TDrawOrder DrawListOrder(const TFacetGrid& facets, std::int32_t I, std::int32_t J);

// Builds the painting list from the sampled grid's cells that are not
// missing, sorted from near to far, into the buffers' order, and paints it
// from the farthest entry to the nearest; sets the outcome's N.
// An entry with a corner behind the eye keeps its place in the list but is
// not painted, and is counted in the outcome's behindEye.
// With grid lines, each entry's four edges follow its triangles, in the
// colours of their ends halved. With exact hiding, triangles and edges
// write a pixel only where they lie nearer the eye than what it shows (or
// as near, within rounding), in the buffers' depth buffer or, without one,
// a buffer of the call's own. With clipping, triangles and edges that
// reach outside the picture are painted where they lie inside.
// The work is shared among `workers`, with the same picture, repaints and
// fault for any number; a fault ends the outcome where it is met. A set
// `stop` ends the painting between two chunks.
void PaintSurface(const geometry::TView& view, const TRunBuffers& buffers, TRunOutcome& outcome,
                  TRunPresentation& presentation, threads::TWorkers& workers,
                  const std::atomic<bool>* stop = nullptr, const scene::TDrawOptions& options = {});

// Entry `e`'s two triangles as the painting draws them, (0, 1, 2) and
// (0, 3, 2): each corner's pixel, colour and reciprocal depth. None for an entry the
// painting leaves out (a corner behind the eye) or stops at (a fault).
// Coloured by the palettes, or by `paint` as the entry of cell (i, j).
struct TEntryTriangles {
  struct TCorner {
    raster::TPixelPoint pixel;
    raster::TRgb colour;
    double nearness = 0;  // 1 / its distance from the eye along the line of sight
  };
  TCorner corner[2][3];
};
std::optional<TEntryTriangles> EntryTriangles(const geometry::TView& view, const TFacet& e,
                                              const TCornerPaint& paint = {}, std::int32_t i = 0,
                                              std::int32_t j = 0);

}  // namespace render
