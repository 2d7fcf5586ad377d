// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Compares two pictures of the same size pixel by pixel and describes where
// they differ, for the golden test's failure message.

#include <algorithm>
#include <sstream>
#include <string>

#include "image/Bitmap.h"  // PictureReader.h also converts bitmaps
#include "support/PictureReader.h"

namespace golden {

struct PixelDifference {
  long count = 0;              // pixels that differ in any channel
  int firstX = -1, firstY = -1;  // the first of them, row by row from the top
};

inline PixelDifference ComparePixels(const testing_support::RgbPicture& a,
                                     const testing_support::RgbPicture& b) {
  PixelDifference difference;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const std::size_t at = 3 * (static_cast<std::size_t>(y) * a.width + x);
      if (std::equal(&a.rgb[at], &a.rgb[at + 3], &b.rgb[at])) continue;
      if (difference.count++ == 0) difference.firstX = x, difference.firstY = y;
    }
  return difference;
}

inline std::string RgbAt(const testing_support::RgbPicture& picture, int x, int y) {
  const std::size_t at = 3 * (static_cast<std::size_t>(y) * picture.width + x);
  std::ostringstream text;
  text << '(' << +picture.rgb[at] << ", " << +picture.rgb[at + 1] << ", " << +picture.rgb[at + 2]
       << ')';
  return text.str();
}

inline std::string Describe(const PixelDifference& difference,
                            const testing_support::RgbPicture& rendered,
                            const testing_support::RgbPicture& kept) {
  std::ostringstream text;
  text << difference.count << " of " << rendered.width * rendered.height
       << " pixels differ; the first at x " << difference.firstX << ", y " << difference.firstY
       << ": rendered " << RgbAt(rendered, difference.firstX, difference.firstY) << ", kept "
       << RgbAt(kept, difference.firstX, difference.firstY) << " (red, green, blue)";
  return text.str();
}

}  // namespace golden
