// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Libraries opened when a run first needs them rather than linked in: a
// linked library and all it links are mapped into every run, and every
// run's start pays for them. Each is opened once and stays open.

#include <string>

namespace sharedlibs {

// The library `soname`, opened; null with `error` set to why it cannot be
// ("cannot load <what><soname>: …").
void* Open(const char* soname, std::string& error, const std::string& what = "");

// The address of `name` in the library `handle` opened as `soname`; null,
// with `error` set unless it already says why, when it has none.
void* Find(void* handle, const char* soname, const char* name, std::string& error);

// Find, as a pointer to the function `F`.
template <typename F>
void FindFunction(void* handle, const char* soname, const char* name, F*& into, std::string& error) {
  into = reinterpret_cast<F*>(Find(handle, soname, name, error));
}

}  // namespace sharedlibs
