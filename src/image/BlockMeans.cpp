// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/BlockMeans.h"

#include <cstdint>
#include <vector>

namespace image {

// Gathers k source rows into one total per output byte, then divides, so only one row of sums is
// held. `small` is resized before `large` is read, so they must be different bitmaps, and k must
// be positive.
void BlockMeans(const TBitmap& large, int k, TBitmap& small) {
  const int width = large.Width() / k, height = large.Height() / k;
  small.SetPixelFormat(PixelFormat::Bits24);
  small.SetWidth(width);
  small.SetHeight(height);
  const int bytes = 3 * width;
  // The mean of n = k * k values rounded half up is floor((2 * sum + n) / (2 * n)).
  const std::uint32_t n = static_cast<std::uint32_t>(k) * k;
  std::vector<std::uint32_t> sums(bytes);
  for (int y = 0; y < height; ++y) {
    sums.assign(bytes, 0);
    for (int row = y * k; row < (y + 1) * k; ++row) {
      const std::uint8_t* from = large.ScanLine(row);
      for (int b = 0; b < bytes; ++b) {
        const int x = b / 3, channel = b % 3;
        // For k = 2, b = 4 adds bytes 7 and 10 of each source row.
        for (int i = 0; i < k; ++i) sums[b] += from[3 * (x * k + i) + channel];
      }
    }
    std::uint8_t* to = small.ScanLine(y);
    // With k = 2, a sum of 6 gives (12 + 4) / 8 = 2.
    for (int b = 0; b < bytes; ++b) to[b] = static_cast<std::uint8_t>((2 * sums[b] + n) / (2 * n));
  }
}

}  // namespace image
