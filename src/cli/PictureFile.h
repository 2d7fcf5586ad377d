#pragma once
// Writes a 24-bit picture (rows of blue, green, red bytes) to a file: PNG,
// or BMP or PPM chosen by the file's extension.

#include <string>

#include "platform/Bitmap.h"

namespace cli {

// Returns an empty string on success, else a description of the failure.
std::string WritePicture(const ui::TBitmap& picture, const std::string& path);

}  // namespace cli
