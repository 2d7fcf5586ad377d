// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/GifLibraries.h"

#include "sharedlibs/SharedLibrary.h"

namespace imagefile {
namespace {

// Fills a table of function pointers from the two libraries on the first call of LoadGifLibraries
// and answers later calls from that one result, so a load that failed is not tried again.
struct Loaded {
  GifLibraries libraries;
  std::string error;
};

Loaded Load() {
  Loaded loaded;
  sharedlibs::TLibrary gif{TESSALINE_GIF_SONAME}, quant{TESSALINE_IMAGEQUANT_SONAME};
  if (!sharedlibs::OpenAll({&gif, &quant}, loaded.error)) return loaded;
// X(gif, EGifOpen) becomes a FindFunction call with "EGifOpen" for the pointer of the same name.
#define TESSALINE_GIF_FIND(library, name) \
  sharedlibs::FindFunction(library, #name, loaded.libraries.name, loaded.error);
  TESSALINE_GIF_FUNCTIONS(TESSALINE_GIF_FIND)
#undef TESSALINE_GIF_FIND
  return loaded;
}

}  // namespace

const GifLibraries* LoadGifLibraries(std::string& error) {
  static const Loaded loaded = Load();  // the libraries stay loaded
  error = loaded.error;
  return error.empty() ? &loaded.libraries : nullptr;
}

}  // namespace imagefile
