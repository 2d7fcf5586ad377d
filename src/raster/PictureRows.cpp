// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/PictureRows.h"

#include <algorithm>

namespace raster {
namespace {

// Bytes a thread takes at a time, and below which one thread does it all:
// some tens of microseconds, and a millisecond or so, of writing.
constexpr std::size_t kBytesPerPiece = std::size_t{1} << 20;
constexpr std::size_t kBytesPerThread = std::size_t{8} << 20;

}  // namespace

image::TSpread RowSpread(threads::TWorkers& workers, std::size_t rowBytes) {
  return [&workers, rowBytes](std::size_t rows,
                              const std::function<void(std::size_t, std::size_t)>& fill) {
    const std::size_t bytes = std::max<std::size_t>(1, rowBytes);
    const int threads = workers.ThreadsFor(rows * bytes, kBytesPerThread);
    if (threads == 1) return fill(0, rows);
    workers.Share(rows, std::max<std::size_t>(1, kBytesPerPiece / bytes), threads,
                  [&](int, threads::TShare share) { fill(share.begin, share.end); });
  };
}

}  // namespace raster
