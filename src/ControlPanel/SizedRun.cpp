/*
 * Performs Start runs without a panel, at a chosen picture size, in buffers the object owns and
 * reuses from run to run. With antialiasing a run paints a separate bitmap, which block means then
 * reduce into the caller's picture; otherwise it paints that picture directly.
 */
#include "ControlPanel/SizedRun.h"

#include "platform/BlockMeans.h"

namespace panel {

// Counts three bytes per pixel for the stencil and, with antialiasing, for the second bitmap too;
// the caller's picture is not included. The 64-bit side keeps the products from overflowing int.
std::uint64_t RunBytes(TPictureShape shape) {
  const std::uint64_t side = shape.Painted();
  const std::uint64_t bitmaps = shape.antialias > 1 ? 2 : 1;
  return sizeof(TFacetGrid) + sizeof(TFacet) * kDrawListSize + bitmaps * side * side * 3;
}

ui::TBitmap NewPicture(int size) {
  ui::TBitmap picture;
  picture.SetPixelFormat(ui::PixelFormat::Bits24);
  picture.SetWidth(size);
  picture.SetHeight(size);
  return picture;
}

TSizedRun::TSizedRun(TPictureShape shape)
    : shape_(shape),
      facets_(std::make_unique<TFacetGrid[]>(1)),
      drawList_(std::make_unique<TFacet[]>(kDrawListSize)),
      stencil_(NewPicture(shape.Painted())) {
  if (shape.antialias > 1) large_ = NewPicture(shape.Painted());
}

TRunOutcome TSizedRun::Run(const TPanelTexts& texts, graph3d::TViewState& state,
                           ui::TBitmap& picture) {
  if (picture.Width() != shape_.size || picture.Height() != shape_.size)
    picture = NewPicture(shape_.size);
  TRunPresentation headless;
  ui::TBitmap& painted = shape_.antialias > 1 ? large_ : picture;
  const TRunOutcome run =
      RunStart(texts, state, {facets_[0], drawList_.get(), painted, stencil_}, headless);
  if (shape_.antialias > 1) ui::BlockMeans(large_, shape_.antialias, picture);
  // A fault inside a triangle may leave marks on the stencil, which the next
  // run expects all white.
  if (run.end == TRunOutcome::End::Fault) stencil_ = NewPicture(shape_.Painted());
  return run;
}

}  // namespace panel
