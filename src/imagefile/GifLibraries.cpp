// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/GifLibraries.h"

#include <dlfcn.h>

namespace imagefile {
namespace {

struct Loaded {
  GifLibraries libraries;
  std::string error;
};

Loaded Load() {
  Loaded loaded;
  struct Library {
    const char* soname;
    void* handle;
  } gif{TESSALINE_GIF_SONAME, nullptr}, quant{TESSALINE_IMAGEQUANT_SONAME, nullptr};
  for (Library* library : {&gif, &quant}) {
    library->handle = dlopen(library->soname, RTLD_NOW | RTLD_LOCAL);
    if (!library->handle) {
      loaded.error = std::string("cannot load ") + library->soname + ": " + dlerror();
      return loaded;
    }
  }
#define TESSALINE_GIF_FIND(library, name)                                                      \
  loaded.libraries.name = reinterpret_cast<decltype(&::name)>(dlsym(library.handle, #name)); \
  if (!loaded.libraries.name && loaded.error.empty())                                          \
    loaded.error = std::string(library.soname) + " has no " #name;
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
