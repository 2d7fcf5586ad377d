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
  sharedlibs::TLibrary png{TESSALINE_PNG_SONAME};
  if (!sharedlibs::OpenAll({&png}, loaded.error)) return loaded;
// For png_error this looks up the name "png_error" and passes library.png_error to be filled, so
// the header's list alone decides which functions are sought.
#define TESSALINE_PNG_FIND(name) \
  sharedlibs::FindFunction(png, #name, loaded.library.name, loaded.error);
  TESSALINE_PNG_FUNCTIONS(TESSALINE_PNG_FIND)
#undef TESSALINE_PNG_FIND
  return loaded;
}

}  // namespace

const PngLibrary* LoadPngLibrary(std::string& error) {
  // Runs once even if threads arrive together; a failure is kept too, so later calls repeat its
  // error without another try.
  static const Loaded loaded = Load();  // the library stays loaded
  error = loaded.error;
  return error.empty() ? &loaded.library : nullptr;
}

}  // namespace imagefile
