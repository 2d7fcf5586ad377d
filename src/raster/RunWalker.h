// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line's colour run handed pixel by pixel to a function, for primitives
// that decide for themselves which pixels they write.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "raster/ColourRun.h"
#include "threads/ThreadScratch.h"

namespace raster {

// Walks a line's colour run, handing each pixel to put(x, y, start, run):
// the start pixel with no run, as it takes the start colour exactly, every
// other with the run at its step.
template <class Put>
class RunWalker {
 public:
  RunWalker(TPixelColour start, TPixelColour end, Put put) : start_(start), end_(end), put_(put) {}
  void Exchange() { std::swap(start_, end_); }
  void First(int x, int y, int n) {
    put_(x, y, start_, nullptr);
    if (n > 0) run_.Start(start_, end_, n);
  }
  void Next(int x, int y) {
    run_.Step();
    put_(x, y, start_, &run_);
  }

 private:
  TPixelColour start_, end_;
  Put put_;
  ColourRun run_;
};

// The colour a run gives a pixel: the start colour for the first, else the
// run's current one.
inline void Colour(std::uint8_t* pixel, const TPixelColour& start, const ColourRun* run) {
  if (run)
    run->Write(pixel);
  else
    std::copy(start.begin(), start.end(), pixel);
}

// The colours a triangle's coloured outline leaves at each row's outermost
// pixels, kept per thread from call to call as the row extents are.
struct RowEnds {
  TPixelColour left, right;
};

inline std::vector<RowEnds>& RowEndColours(int height) {
  std::vector<RowEnds>& ends = threads::TThreadScratch<std::vector<RowEnds>>::Mine();
  if (ends.size() < static_cast<std::size_t>(height)) ends.resize(height);
  return ends;
}

}  // namespace raster
