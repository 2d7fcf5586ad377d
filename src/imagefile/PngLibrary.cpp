// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/PngLibrary.h"

#include <dlfcn.h>

namespace imagefile {
namespace {

struct Loaded {
  PngLibrary library;
  std::string error;
};

Loaded Load() {
  Loaded loaded;
  constexpr const char* kSoname = TESSALINE_PNG_SONAME;
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    loaded.error = std::string("cannot load ") + kSoname + ": " + dlerror();
    return loaded;
  }
#define TESSALINE_PNG_FIND(name)                                                       \
  loaded.library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));     \
  if (!loaded.library.name && loaded.error.empty())                                    \
    loaded.error = std::string(kSoname) + " has no " #name;
  TESSALINE_PNG_FUNCTIONS(TESSALINE_PNG_FIND)
#undef TESSALINE_PNG_FIND
  return loaded;
}

}  // namespace

const PngLibrary* LoadPngLibrary(std::string& error) {
  static const Loaded loaded = Load();  // the library stays loaded
  error = loaded.error;
  return error.empty() ? &loaded.library : nullptr;
}

}  // namespace imagefile
