// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Renderer.h"

#include <algorithm>

#include "image/BlockMeans.h"
#include "raster/DepthTest.h"
#include "raster/PictureRows.h"
#include "render/SurfaceSteps.h"

namespace render {

using scene::TDrawOptions;
using scene::TPanelTexts;

image::TBitmap NewPicture(int width, int height, threads::TWorkers* workers) {
  image::TBitmap picture;
  picture.SetPixelFormat(image::PixelFormat::Bits24);
  picture.SetSize(width, height,
                  workers ? raster::RowSpread(*workers, 3 * std::size_t(std::max(width, 0)))
                          : image::TSpread{});
  return picture;
}

TRenderer::TRenderer(int threads, std::shared_ptr<TGridCache> grids)
    : workers_(threads),
      grids_(grids ? std::move(grids) : std::make_shared<TGridCache>()),
      depth_(std::make_unique<raster::TDepthBuffer>()) {}

TRenderer::~TRenderer() = default;

TRunOutcome TRenderer::Run(const TPanelTexts& texts, render::TViewState& state,
                           image::TBitmap& picture, TRunPresentation& presentation,
                           const std::atomic<bool>* stop, const TDrawOptions& options) {
  order_.clear();
  const TRunOutcome run = RunStart(texts, state, {*facets_, order_, picture, depth_.get()},
                                   presentation, workers_, *grids_, stop, options);
  listedI_ = run.I;
  listedJ_ = run.J;
  listedOptions_ = options;
  listedPaint_ = TCornerPaint(options, *facets_, run.I, run.J);
  return run;
}

TFacet TRenderer::ListedEntry(std::int32_t k) const {
  return DrawListEntry(*facets_, listedI_, listedJ_, order_.at(k).entry, listedOptions_.shading);
}

std::optional<TEntryTriangles> TRenderer::ListedTriangles(const geometry::TView& view,
                                                          std::int32_t k) const {
  const std::int32_t n = order_.at(k).entry;
  return EntryTriangles(view, ListedEntry(k), listedPaint_, 1 + n / (listedJ_ - 2),
                        1 + n % (listedJ_ - 2));
}

TRunOutcome TRenderer::Run(const TPanelTexts& texts, render::TViewState& state,
                           TPictureShape shape, image::TBitmap& picture,
                           const TDrawOptions& options) {
  if (picture.Width() != shape.width || picture.Height() != shape.height)
    picture = NewPicture(shape.width, shape.height, &workers_);
  Reserve(shape);
  const bool shrunk = shape.antialias > 1;
  TRunPresentation headless;
  const TRunOutcome run = Run(texts, state, shrunk ? large_ : picture, headless, nullptr, options);
  if (shrunk) image::BlockMeans(large_, shape.antialias, picture);
  return run;
}

void TRenderer::Reserve(TPictureShape shape) {
  if (shape.antialias > 1 &&
      (large_.Width() != shape.PaintedWidth() || large_.Height() != shape.PaintedHeight()))
    large_ = NewPicture(shape.PaintedWidth(), shape.PaintedHeight(), &workers_);
}

}  // namespace render
