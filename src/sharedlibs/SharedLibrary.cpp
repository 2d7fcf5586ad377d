// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharedlibs/SharedLibrary.h"

#include <dlfcn.h>

namespace sharedlibs {

bool OpenAll(std::initializer_list<TLibrary*> libraries, std::string& error,
             const std::string& what) {
  for (TLibrary* library : libraries) {
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails this open
    // rather than a later call.
    library->handle = dlopen(library->soname, RTLD_NOW | RTLD_LOCAL);
    if (!library->handle) {
      error = "cannot load " + what + library->soname + ": " + dlerror();
      return false;
    }
  }
  return true;
}

void* Find(const TLibrary& library, const char* name, std::string& error) {
  void* address = dlsym(library.handle, name);
  // The first missing name stays in `error`, so several lookups can share it and be checked once.
  if (!address && error.empty()) error = std::string(library.soname) + " has no " + name;
  return address;
}

}  // namespace sharedlibs
