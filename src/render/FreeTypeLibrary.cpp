// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FreeTypeLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace render {
namespace {

std::optional<FreeTypeLibrary> Load() {
  void* handle = dlopen(TESSALINE_FREETYPE_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return std::nullopt;
  FreeTypeLibrary library;
#define TESSALINE_FREETYPE_FIND(name)                                                 \
  library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));           \
  if (!library.name) return std::nullopt;
  TESSALINE_FREETYPE_FUNCTIONS(TESSALINE_FREETYPE_FIND)
#undef TESSALINE_FREETYPE_FIND
  return library;
}

}  // namespace

const FreeTypeLibrary* LoadFreeType() {
  static const std::optional<FreeTypeLibrary> loaded = Load();  // the library stays loaded
  return loaded ? &*loaded : nullptr;
}

}  // namespace render
