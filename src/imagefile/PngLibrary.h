// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libpng, loaded when a PNG's scene is first read (the program writes its
// PNGs through libdeflate and zlib): linked in, it was mapped into every
// run of the program, and every run's start paid for it.

#include <png.h>

#include <string>

namespace imagefile {

// Every function the reader calls.
#define TESSALINE_PNG_FUNCTIONS(X)                                                        \
  X(png_create_read_struct) X(png_create_info_struct) X(png_destroy_read_struct)          \
  X(png_set_longjmp_fn) X(png_longjmp) X(png_error) X(png_get_error_ptr) X(png_get_io_ptr) \
  X(png_set_chunk_malloc_max) X(png_set_benign_errors) X(png_set_read_fn) X(png_read_info) \
  X(png_get_text)

struct PngLibrary {
#define TESSALINE_PNG_POINTER(name) decltype(&::name) name = nullptr;
  TESSALINE_PNG_FUNCTIONS(TESSALINE_PNG_POINTER)
#undef TESSALINE_PNG_POINTER
};

// The library, loaded once and kept; null with `error` set to why it
// cannot be loaded.
const PngLibrary* LoadPngLibrary(std::string& error);

}  // namespace imagefile
