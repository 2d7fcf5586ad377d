// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharedlibs/SharedLibrary.h"

#include <dlfcn.h>

namespace sharedlibs {

void* Open(const char* soname, std::string& error, const std::string& what) {
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) error = "cannot load " + what + soname + ": " + dlerror();
  return handle;
}

void* Find(void* handle, const char* soname, const char* name, std::string& error) {
  void* address = dlsym(handle, name);
  if (!address && error.empty()) error = std::string(soname) + " has no " + name;
  return address;
}

}  // namespace sharedlibs
