// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a series of painted frames goes, one at a time.

#include <functional>

#include "image/Bitmap.h"

namespace image {

// Called with each painted frame k in turn, which is its only use of the
// frame; returning false stops the painting.
using TFrameSink = std::function<bool(int k, const TBitmap& frame)>;

}  // namespace image
