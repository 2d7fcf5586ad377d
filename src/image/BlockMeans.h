// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shrinks a picture painted k times larger in each direction: every pixel
// of the small picture is the mean of its k x k block of the large one, per
// channel, rounded half up. This is the anti-aliasing of large pictures.

#include "image/Bitmap.h"

namespace image {

// `small` becomes large.Width() / k by large.Height() / k; a part block at
// the right or bottom edge is left out.
void BlockMeans(const TBitmap& large, int k, TBitmap& small);

}  // namespace image
