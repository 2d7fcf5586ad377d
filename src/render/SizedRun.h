#pragma once
// A Start run for a picture of any size, anti-aliased or not, with facet
// arrays of its own (or the program's), so that runs can go on beside each
// other and beside the window's.

#include <cstdint>
#include <memory>

#include "render/StartRun.h"

namespace panel {

inline constexpr int kMinPictureSize = 16;
inline constexpr int kMaxPictureSize = 8192;
inline constexpr int kMaxAntialias = 4;
// The largest side painted (size times antialias): its picture and the
// picture it is shrunk into take 250 MB, which leaves room on a machine
// with 2 GB.
inline constexpr int kMaxPaintedSize = 8192;

// The picture is size x size pixels; the run paints it at antialias times
// that and each pixel is the mean of its antialias x antialias block.
struct TPictureShape {
  int size = 500;
  int antialias = 1;
  int Painted() const { return size * antialias; }
};

// The bytes a run of this shape holds besides its picture: facets, draw
// list and, when anti-aliased, the large picture.
std::uint64_t RunBytes(TPictureShape shape);

class TSizedRun {
 public:
  // Allocates everything the run needs up front (throws std::bad_alloc):
  // facet arrays of its own, or with `program` the program's, for a run
  // that has the process to itself.
  // `threads` evaluate the formulas (0: one a processor).
  enum class Facets { Own, Program };
  explicit TSizedRun(TPictureShape shape, Facets facets = Facets::Own, int threads = 0);

  // Runs Start on the texts as they are (Y2 included) and leaves the picture
  // in `picture`, which becomes size x size. The pixel mapping is that of the
  // painted size; a message or fault leaves the picture as far as it got.
  TRunOutcome Run(const TPanelTexts& texts, graph3d::TViewState& state, ui::TBitmap& picture);

 private:
  TPictureShape shape_;
  int threads_;
  std::unique_ptr<TFacetGrid[]> ownFacets_;  // one grid, when its own
  std::unique_ptr<TFacet[]> ownDrawList_;
  TFacetGrid* facets_;
  TFacet* drawList_;
  ui::TBitmap large_;  // only when anti-aliased
};

// A white 24-bit picture of size x size, as the view window prepares its own.
ui::TBitmap NewPicture(int size);

}  // namespace panel
