// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's Start runs: a renderer holds what its runs work in, the
// sampled grid, the painting list and the worker threads, and keeps them
// from one run to the next. The window, the command line and each
// turntable thread own one; renderers share nothing, so each may run on a
// thread of its own.

#include <cstdint>
#include <memory>

#include "scene/DrawOptions.h"
#include "render/CornerPaint.h"
#include "render/Facets.h"
#include "render/SurfaceSteps.h"
#include "render/GridCache.h"
#include "render/LargeArrays.h"
#include "render/StartRun.h"
#include "threads/WorkShare.h"

namespace render {

inline constexpr int kMinPictureSize = 16;
inline constexpr int kMaxPictureSize = 8192;
inline constexpr int kMaxAntialias = 4;
// The largest side painted (a side times antialias): a square picture of
// that side and the picture it is shrunk into take 250 MB, which leaves
// room on a machine with 2 GB.
inline constexpr int kMaxPaintedSize = 8192;

// The picture is width x height pixels; the run paints it at antialias
// times that and each pixel is the mean of its antialias x antialias block.
// Both sides are always given: a shape of one number does not compile.
struct TPictureShape {
  constexpr TPictureShape() = default;
  constexpr TPictureShape(int w, int h, int k) : width(w), height(h), antialias(k) {}
  int width = 500;
  int height = 500;
  int antialias = 1;
  int PaintedWidth() const { return width * antialias; }
  int PaintedHeight() const { return height * antialias; }
};

// A white 24-bit picture of width x height, as the view window prepares its
// own; a large one made on the workers' threads when given.
image::TBitmap NewPicture(int width, int height, threads::TWorkers* workers = nullptr);

class TRenderer {
 public:
  // Reserves the facet arrays (throws std::bad_alloc); their pages are
  // touched only as runs fill them. Each run's work is shared among
  // `threads` (0: one per core); the outcome, the state and the picture are
  // the same for any number. The formulas' values at the grid's corners
  // are kept in `grids` (the renderer's own when null) and taken from there
  // by any run whose formulas, ranges and counts match.
  explicit TRenderer(int threads = 0, std::shared_ptr<TGridCache> grids = nullptr);
  ~TRenderer();

  // The Start command after ReadControls, from the scene's values and the
  // compiled formulas: shows and clears a picture of `shape`, sets up
  // window, view and light, samples and paints. An anti-aliased picture is
  // painted at the larger size, with the pixel mapping of that size, and
  // shrunk. A message or fault ends the run where it arises, with the view
  // state and the picture as far as they were written. A set `stop` ends
  // the run at its next look (see StopAsked). `options` say how it draws;
  // `presentation` (none: nothing shown) is told the run's moments and is
  // shown the painted picture; `into` is a picture to paint on, its memory
  // used again when of the shape's size.
  TRunResult Run(const scene::TSceneValues& values, const TCompiledFormulas& formulas, TPictureShape shape,
                 const scene::TDrawOptions& options = {}, const std::atomic<bool>* stop = nullptr,
                 TRunPresentation* presentation = nullptr, image::TBitmap into = {});

  // Allocates now the large picture that runs of `shape` paint, so that a
  // lack of memory shows before any work (throws std::bad_alloc).
  void Reserve(TPictureShape shape);

  // The sampled grid as the last run left it, and entry k of the painting
  // list the last run painted, 0 <= k < its N (none when it painted none).
  const TFacetGrid& Facets() const { return *facets_; }
  TFacet ListedEntry(std::int32_t k) const;
  // That entry's triangles as the last run painted them.
  std::optional<TEntryTriangles> ListedTriangles(const geometry::TView& view, std::int32_t k) const;

  // The threads the runs share their work among, for work that follows a
  // run (such as encoding its picture) to share too.
  threads::TWorkers& Workers() { return workers_; }

 private:
  TLargeArray<TFacetGrid> facets_;
  TDrawOrder order_;
  std::int32_t listedI_ = 0, listedJ_ = 0;  // the grid the list was made from
  scene::TDrawOptions listedOptions_;              // and how it was drawn
  TCornerPaint listedPaint_;
  threads::TWorkers workers_;
  std::shared_ptr<TGridCache> grids_;
  image::TBitmap large_;  // the painted picture of anti-aliased runs
  std::unique_ptr<raster::TDepthBuffer> depth_;  // of runs with exact hiding
};

}  // namespace render
