#include "render/Renderer.h"

#include "image/BlockMeans.h"
#include "raster/DepthTest.h"
#include "render/SurfaceSteps.h"

namespace panel {

std::uint64_t RunBytes(TPictureShape shape, const TDrawOptions& options) {
  const std::uint64_t side = shape.Painted();
  const std::uint64_t bitmaps = shape.antialias > 1 ? 1 : 0;
  const std::uint64_t depths = options.exactHiding ? side * side * sizeof(float) : 0;
  return sizeof(TFacetGrid) + sizeof(TDrawList) + bitmaps * side * side * 3 + depths;
}

ui::TBitmap NewPicture(int size) {
  ui::TBitmap picture;
  picture.SetPixelFormat(ui::PixelFormat::Bits24);
  picture.SetWidth(size);
  picture.SetHeight(size);
  return picture;
}

TRenderer::TRenderer(int threads, std::shared_ptr<TGridCache> grids)
    : workers_(threads),
      grids_(grids ? std::move(grids) : std::make_shared<TGridCache>()),
      depth_(std::make_unique<graph3d::TDepthBuffer>()) {}

TRenderer::~TRenderer() = default;

TRunOutcome TRenderer::Run(const TPanelTexts& texts, graph3d::TViewState& state,
                           ui::TBitmap& picture, TRunPresentation& presentation,
                           const std::atomic<bool>* stop, const TDrawOptions& options) {
  return RunStart(texts, state, {*facets_, *drawList_, picture, depth_.get()}, presentation,
                  workers_, *grids_, stop, options);
}

TRunOutcome TRenderer::Run(const TPanelTexts& texts, graph3d::TViewState& state,
                           TPictureShape shape, ui::TBitmap& picture,
                           const TDrawOptions& options) {
  if (picture.Width() != shape.size || picture.Height() != shape.size)
    picture = NewPicture(shape.size);
  Reserve(shape);
  const bool shrunk = shape.antialias > 1;
  TRunPresentation headless;
  const TRunOutcome run = Run(texts, state, shrunk ? large_ : picture, headless, nullptr, options);
  if (shrunk) ui::BlockMeans(large_, shape.antialias, picture);
  return run;
}

void TRenderer::Reserve(TPictureShape shape) {
  if (shape.antialias > 1 && large_.Width() != shape.Painted()) large_ = NewPicture(shape.Painted());
}

}  // namespace panel
