/*
 * Resizes a bitmap by filling a new buffer with 255 and copying in the rows and bytes that both
 * sizes share.
 */
#include "platform/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace ui {

void TBitmap::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Rounds up to four bytes: width 5 needs 15 and gets 16.
  const int stride = (width * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stride) * height, 255);
  const int keepRows = std::min(height, height_);
  const int keepBytes = std::min(stride, stride_);
  for (int y = 0; y < keepRows; ++y)
    std::memcpy(bytes.data() + static_cast<std::size_t>(y) * stride, ScanLine(y), keepBytes);
  bytes_ = std::move(bytes);
  width_ = width;
  height_ = height;
  stride_ = stride;
}

}  // namespace ui
