// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bands of rows of about equal painting work. Each band is painted by its
// own thread, taking every triangle in the list's order; where the bands
// are cut changes no pixel, but the surface seldom covers the rows evenly,
// and bands of equal height left one thread with twice the other's work on
// the largest grid.

#include <cstdint>
#include <vector>

#include "raster/Raster.h"

namespace fastpaths {

class TRowWork {
 public:
  explicit TRowWork(int height) : setups_(height, 0), spans_(height + 1, 0) {}

  // A triangle painted over rows minY to maxY, `width` columns wide: a
  // fixed part for setting it up, at its first row, and a part for each row
  // it spans, growing with its width. A triangle reaching outside the
  // picture is left out, as the painting leaves it out.
  void AddTriangle(int minY, int maxY, int width);

  // Adds another count of the same picture, such as another thread's.
  void Merge(const TRowWork& other);

  // The work of all rows.
  std::int64_t Total() const;

  // The picture's rows cut into `parts` contiguous bands, top to bottom, of
  // about equal work; every row in exactly one of them.
  std::vector<raster::TRows> Bands(int parts) const;

 private:
  // The work of each row.
  std::vector<std::int64_t> RowWork() const;

  std::vector<std::int64_t> setups_;  // setups at each row
  std::vector<std::int64_t> spans_;   // row work starting (+) and ending (-) at each row
};

}  // namespace fastpaths
