// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a PNG file into rows of red, green, blue bytes, for comparing
// written pictures.

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "image/Bitmap.h"

namespace testing_support {

struct RgbPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // row after row, 3 bytes a pixel
};

inline bool ReadPng(const std::string& path, RgbPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

// The bitmap's blue, green, red rows as red, green, blue.
inline RgbPicture FromBitmap(const image::TBitmap& bitmap) {
  RgbPicture picture{bitmap.Width(), bitmap.Height(), {}};
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      for (int c = 2; c >= 0; --c) picture.rgb.push_back(bitmap.ScanLine(y)[3 * x + c]);
  return picture;
}

}  // namespace testing_support
