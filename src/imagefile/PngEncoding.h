#pragma once
// A 24-bit picture as PNG bytes, compressed by libdeflate: every row under
// the Sub filter, all of them deflated in one call at level 1, an iTXt
// chunk before them when there is a text.

#include <string>
#include <vector>

#include "image/Bitmap.h"
#include "imagefile/PictureEncoding.h"

namespace cli {

// Returns why the picture cannot be encoded, empty on success. May throw
// std::bad_alloc.
std::string EncodePng(const ui::TBitmap& picture, const PictureText* text,
                      std::vector<unsigned char>& out);

}  // namespace cli
