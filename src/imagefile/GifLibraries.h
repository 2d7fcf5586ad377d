// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// giflib and libimagequant (with its OpenMP runtime), loaded when an
// animation is first written: linked in, they and what they link were
// mapped into every run of the program, and every run's start paid for
// them.

#include <gif_lib.h>
#include <libimagequant.h>
#include <omp.h>

#include <string>

namespace imagefile {

// Every function the animation's encoder calls, each with its library
// (OpenMP's is found through libimagequant, which links it).
#define TESSALINE_GIF_FUNCTIONS(X)                                                         \
  X(gif, GifErrorString) X(gif, GifMakeMapObject) X(gif, GifFreeMapObject)                 \
  X(gif, GifBitSize) X(gif, EGifOpen) X(gif, EGifCloseFile) X(gif, EGifSetGifVersion)      \
  X(gif, EGifPutScreenDesc) X(gif, EGifPutExtensionLeader) X(gif, EGifPutExtensionBlock)   \
  X(gif, EGifPutExtensionTrailer) X(gif, EGifGCBToExtension) X(gif, EGifPutExtension)      \
  X(gif, EGifPutImageDesc) X(gif, EGifPutLine)                                             \
  X(quant, liq_attr_create_with_allocator) X(quant, liq_attr_destroy)                      \
  X(quant, liq_histogram_create) X(quant, liq_histogram_destroy)                           \
  X(quant, liq_image_create_custom) X(quant, liq_image_destroy)                            \
  X(quant, liq_histogram_add_image) X(quant, liq_histogram_quantize)                       \
  X(quant, liq_get_palette) X(quant, liq_result_destroy) X(quant, omp_set_num_threads)

struct GifLibraries {
#define TESSALINE_GIF_POINTER(library, name) decltype(&::name) name = nullptr;
  TESSALINE_GIF_FUNCTIONS(TESSALINE_GIF_POINTER)
#undef TESSALINE_GIF_POINTER
};

// The libraries, loaded once and kept; null with `error` set to why they
// cannot be loaded.
const GifLibraries* LoadGifLibraries(std::string& error);

}  // namespace imagefile
