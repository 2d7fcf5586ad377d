// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A new 24-bit picture of the given size, for tests that fill it with a
// pattern of their own.

#include "image/Bitmap.h"

namespace testing_support {

inline image::TBitmap BlankPicture(int width, int height) {
  image::TBitmap picture;
  picture.SetPixelFormat(image::PixelFormat::Bits24);
  picture.SetWidth(width);
  picture.SetHeight(height);
  return picture;
}

}  // namespace testing_support
