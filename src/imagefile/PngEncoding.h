// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A 24-bit picture as PNG bytes: every row under the Sub filter, deflated
// at level 1 (a large picture's upper half by zlib and its lower half by
// libdeflate, side by side), an iTXt chunk before them when there is a
// text.

#include <string>
#include <vector>

#include "image/Bitmap.h"
#include "imagefile/PictureEncoding.h"

namespace imagefile {

// Returns why the picture cannot be encoded, empty on success. May throw
// std::bad_alloc. The two halves are deflated by `workers`, threads already
// running (a render's own), or when none are given by a thread started for
// the purpose.
std::string EncodePng(const image::TBitmap& picture, const PictureText* text,
                      std::vector<unsigned char>& out, threads::TWorkers* workers = nullptr);

}  // namespace imagefile
