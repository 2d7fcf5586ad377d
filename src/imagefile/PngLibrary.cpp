// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/PngLibrary.h"

#include "sharedlibs/SharedLibrary.h"

namespace imagefile {
namespace {

struct Loaded {
  PngLibrary library;
  std::string error;
};

Loaded Load() {
  Loaded loaded;
  constexpr const char* kSoname = TESSALINE_PNG_SONAME;
  void* handle = sharedlibs::Open(kSoname, loaded.error);
  if (!handle) return loaded;
#define TESSALINE_PNG_FIND(name) \
  sharedlibs::FindFunction(handle, kSoname, #name, loaded.library.name, loaded.error);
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
