// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The painter of a shaded line: walked by WalkLine (LineWalk.h), it moves
// the colour linearly from the start colour to the end colour (ColourRun.h)
// and writes the pixels on the rows it may write.

#include <algorithm>
#include <utility>

#include "raster/ColourRun.h"
#include "raster/LineWalk.h"
#include "raster/Raster.h"

namespace raster {

class RunPainter {
 public:
  RunPainter(image::TBitmap& bitmap, TPixelColour start, TPixelColour end, TRows rows)
      : cursor_(bitmap), start_(start), end_(end), rows_(rows) {}

  void Exchange() { std::swap(start_, end_); }

  void First(int x, int y, int n) {
    if (rows_.Contain(y)) std::copy(start_.begin(), start_.end(), cursor_.At(x, y));
    if (n > 0) run_.Start(start_, end_, n);  // one pixel: no increments, no division
  }

  void Next(int x, int y) {
    run_.Step();
    if (rows_.Contain(y)) run_.Write(cursor_.At(x, y));
  }

 private:
  RowCursor cursor_;
  TPixelColour start_, end_;
  TRows rows_;
  ColourRun run_;
};

}  // namespace raster
