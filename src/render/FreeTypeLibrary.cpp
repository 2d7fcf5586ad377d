// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FreeTypeLibrary.h"

#include <optional>
#include <string>

#include "sharedlibs/SharedLibrary.h"

namespace render {
namespace {

std::optional<FreeTypeLibrary> Load() {
  std::string error;
  sharedlibs::TLibrary freetype{TESSALINE_FREETYPE_SONAME};
  if (!sharedlibs::OpenAll({&freetype}, error)) return std::nullopt;
  FreeTypeLibrary library;
// Each expansion looks a function up by its name and stores it in the member so named; error is
// tested once, after all of them.
#define TESSALINE_FREETYPE_FIND(name) sharedlibs::FindFunction(freetype, #name, library.name, error);
  TESSALINE_FREETYPE_FUNCTIONS(TESSALINE_FREETYPE_FIND)
#undef TESSALINE_FREETYPE_FIND
  if (!error.empty()) return std::nullopt;
  return library;
}

}  // namespace

const FreeTypeLibrary* LoadFreeType() {
  // Initialised by the first call, even with several threads calling. A failure is kept too, so
  // later calls return null without trying again.
  static const std::optional<FreeTypeLibrary> loaded = Load();  // the library stays loaded
  return loaded ? &*loaded : nullptr;
}

}  // namespace render
