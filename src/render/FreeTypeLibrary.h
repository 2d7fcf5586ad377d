// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FreeType, loaded when a frame's numbers are first drawn: linked in, it
// and what it links (libpng, brotli) were mapped into every run of the
// program, and every run's start paid for them.

#include <ft2build.h>
#include FT_FREETYPE_H

namespace render {

// Every function the frame's text calls.
#define TESSALINE_FREETYPE_FUNCTIONS(X)                                             \
  X(FT_Init_FreeType) X(FT_Done_FreeType) X(FT_New_Face) X(FT_Done_Face)            \
  X(FT_Set_Pixel_Sizes) X(FT_Load_Char)

struct FreeTypeLibrary {
#define TESSALINE_FREETYPE_POINTER(name) decltype(&::name) name = nullptr;
  TESSALINE_FREETYPE_FUNCTIONS(TESSALINE_FREETYPE_POINTER)
#undef TESSALINE_FREETYPE_POINTER
};

// The library, loaded once and kept; null when it cannot be loaded, and
// the frame's numbers are then left out as when the font is missing.
const FreeTypeLibrary* LoadFreeType();

}  // namespace render
