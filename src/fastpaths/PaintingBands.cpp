// SPDX-License-Identifier: GPL-3.0-or-later
#include "fastpaths/PaintingBands.h"

#include <numeric>

namespace fastpaths {
namespace {

// In pixels painted: setting up a triangle (its box, outline and colour
// steps) and a row of it, besides its pixels; as measured on the largest
// grid's small triangles.
constexpr std::int64_t kSetup = 64, kRow = 8;

}  // namespace

void TRowWork::AddTriangle(int minY, int maxY, int width) {
  const int height = static_cast<int>(setups_.size());
  if (minY < 0 || maxY >= height || minY > maxY || width < 0) return;
  setups_[minY] += kSetup;
  spans_[minY] += kRow + width;
  spans_[maxY + 1] -= kRow + width;
}

void TRowWork::Merge(const TRowWork& other) {
  for (std::size_t y = 0; y < setups_.size(); ++y) setups_[y] += other.setups_[y];
  for (std::size_t y = 0; y < spans_.size(); ++y) spans_[y] += other.spans_[y];
}

std::vector<std::int64_t> TRowWork::RowWork() const {
  std::vector<std::int64_t> work(setups_.size());
  std::int64_t spanning = 0;
  for (std::size_t y = 0; y < work.size(); ++y) {
    spanning += spans_[y];
    work[y] = setups_[y] + spanning + kRow;  // every row costs a little, even empty
  }
  return work;
}

std::int64_t TRowWork::Total() const {
  const std::vector<std::int64_t> work = RowWork();
  return std::accumulate(work.begin(), work.end(), std::int64_t{0});
}

std::vector<raster::TRows> TRowWork::Bands(int parts) const {
  const std::vector<std::int64_t> work = RowWork();
  const int height = static_cast<int>(work.size());
  const std::int64_t total = std::accumulate(work.begin(), work.end(), std::int64_t{0});
  std::vector<raster::TRows> bands(parts);
  std::int64_t done = 0;
  int y = 0;
  for (int part = 0; part < parts; ++part) {
    bands[part].from = y;
    const std::int64_t goal = total * (part + 1) / parts;
    while (y < height && (done < goal || part == parts - 1)) done += work[y++];
    bands[part].to = y;
  }
  return bands;
}

}  // namespace fastpaths
