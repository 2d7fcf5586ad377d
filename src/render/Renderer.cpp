// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Renderer.h"

#include <algorithm>

#include "image/BlockMeans.h"
#include "raster/DepthTest.h"
#include "raster/PictureRows.h"
#include "render/SurfaceSteps.h"

namespace render {


image::TBitmap NewPicture(int width, int height, threads::TWorkers* workers) {
  image::TBitmap picture;
  picture.SetPixelFormat(image::PixelFormat::Bits24);
  // The row size in bytes is clamped at 0, as a negative width would turn into a huge unsigned
  // number.
  picture.SetSize(width, height,
                  workers ? raster::RowSpread(*workers, 3 * std::size_t(std::max(width, 0)))
                          : image::TSpread{});
  return picture;
}

TRenderer::TRenderer(int threads, std::shared_ptr<TGridCache> grids)
    : workers_(threads),
      grids_(grids ? std::move(grids) : std::make_shared<TGridCache>()),
      depth_(std::make_unique<raster::TDepthBuffer>()) {}

// Defined here, where DepthTest.h is included, because deleting through the unique_ptr needs the
// complete buffer type.
TRenderer::~TRenderer() = default;

// The order holds only cell numbers, so the entry is rebuilt from the facets, which the next run
// overwrites. A k outside the list throws from at().
TFacet TRenderer::ListedEntry(std::int32_t k) const {
  return DrawListEntry(*facets_, listedI_, listedJ_, order_.at(k).entry, listedOptions_.shading);
}

std::optional<TEntryTriangles> TRenderer::ListedTriangles(const geometry::TView& view,
                                                          std::int32_t k) const {
  const std::int32_t n = order_.at(k).entry;
  // Turns the cell number back into row and column, the reverse of listing the inner cells row by
  // row. With 7 columns each row has 5 inner cells, so n = 13 is row 3, column 4.
  return EntryTriangles(view, ListedEntry(k), listedPaint_, 1 + n / (listedJ_ - 2),
                        1 + n % (listedJ_ - 2));
}

TRunResult TRenderer::Run(const scene::TSceneValues& values, const TCompiledFormulas& formulas,
                          TPictureShape shape, const scene::TDrawOptions& options,
                          const std::atomic<bool>* stop, TRunPresentation* presentation,
                          image::TBitmap into) {
  TRunResult result{{}, {}, std::move(into)};
  image::TBitmap& picture = result.picture;
  if (picture.Width() != shape.width || picture.Height() != shape.height)
    picture = NewPicture(shape.width, shape.height, &workers_);
  Reserve(shape);
  const bool shrunk = shape.antialias > 1;
  TRunPresentation none;
  // Emptied first, so that a run ending before it lists anything does not leave the previous run's
  // entries behind.
  order_.clear();
  result.outcome = RunStart(values, formulas, result.view,
                            {*facets_, order_, shrunk ? large_ : picture, depth_.get()},
                            presentation ? *presentation : none, workers_, *grids_, stop, options);
  // ListedEntry and ListedTriangles read these, so they must be renewed together with the facets
  // and the order after each run.
  listedI_ = result.outcome.I;
  listedJ_ = result.outcome.J;
  listedOptions_ = options;
  listedPaint_ = TCornerPaint(options, *facets_, result.outcome.I, result.outcome.J);
  // Done whatever the outcome, so a run that was stopped or failed still hands back what it had
  // painted, shrunk to the asked size.
  if (shrunk) image::BlockMeans(large_, shape.antialias, picture);
  return result;
}

void TRenderer::Reserve(TPictureShape shape) {
  // The large picture is replaced only when its size differs, and Run calls this as well, so
  // reserving beforehand saves that allocation later. Without anti-aliasing nothing is allocated.
  if (shape.antialias > 1 &&
      (large_.Width() != shape.PaintedWidth() || large_.Height() != shape.PaintedHeight()))
    large_ = NewPicture(shape.PaintedWidth(), shape.PaintedHeight(), &workers_);
}

}  // namespace render
