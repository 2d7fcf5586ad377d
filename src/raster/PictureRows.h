// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of a large picture made and cleared on every thread: at 8192
// pixels a side (201 MB) one thread took longer to have its pages cleared
// by the system, and then to clear it, than all of them took to paint it.

#include <cstddef>

#include "image/Bitmap.h"
#include "threads/WorkShare.h"

namespace raster {

// Spreads rows of about `rowBytes` bytes each over the workers' threads,
// as many threads as the rows' bytes call for, a few rows a piece.
image::TSpread RowSpread(threads::TWorkers& workers, std::size_t rowBytes);

}  // namespace raster
