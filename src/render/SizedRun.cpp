/*
 * Binds one picture shape to the buffers its runs need, chosen once in the constructor. Run paints
 * straight into the caller's picture, or into the large one and then averages blocks down.
 */
#include "render/SizedRun.h"

#include "image/BlockMeans.h"

namespace panel {

// At size 500 and antialias 2 the side is 1000, so the large picture adds 3,000,000 bytes at three
// a pixel.
std::uint64_t RunBytes(TPictureShape shape) {
  const std::uint64_t side = shape.Painted();
  const std::uint64_t bitmaps = shape.antialias > 1 ? 1 : 0;
  return sizeof(TFacetGrid) + sizeof(TFacet) * kDrawListSize + bitmaps * side * side * 3;
}

ui::TBitmap NewPicture(int size) {
  ui::TBitmap picture;
  picture.SetPixelFormat(ui::PixelFormat::Bits24);
  picture.SetWidth(size);
  picture.SetHeight(size);
  return picture;
}

TSizedRun::TSizedRun(TPictureShape shape, Facets facets, int threads)
    : shape_(shape), threads_(threads) {
  if (facets == Facets::Own) {
    ownFacets_ = std::make_unique<TFacetGrid[]>(1);
    ownDrawList_ = std::make_unique<TFacet[]>(kDrawListSize);
  }
  // The qualifier is needed because the nested enum Facets hides the global array's name here.
  // Runs on the global arrays share them, so two must not overlap.
  facets_ = ownFacets_ ? ownFacets_.get() : &panel::Facets;
  drawList_ = ownDrawList_ ? ownDrawList_.get() : panel::DrawList;
  if (shape.antialias > 1) large_ = NewPicture(shape.Painted());
}

TRunOutcome TSizedRun::Run(const TPanelTexts& texts, graph3d::TViewState& state,
                           ui::TBitmap& picture) {
  if (picture.Width() != shape_.size || picture.Height() != shape_.size)
    picture = NewPicture(shape_.size);
  TRunPresentation headless;
  ui::TBitmap& painted = shape_.antialias > 1 ? large_ : picture;
  const TRunOutcome run = RunStart(texts, state, {*facets_, drawList_, painted}, headless, threads_);
  if (shape_.antialias > 1) ui::BlockMeans(large_, shape_.antialias, picture);
  return run;
}

}  // namespace panel
