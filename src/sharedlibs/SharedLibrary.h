// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Libraries opened when a run first needs them rather than linked in: a
// linked library and all it links are mapped into every run, and every
// run's start pays for them. Each is opened once and stays open.

#include <initializer_list>
#include <string>

namespace sharedlibs {

// A library by the name its file gives, and its handle once opened.
struct TLibrary {
  const char* soname;
  void* handle = nullptr;
};

// Opens each of `libraries` in order; false at the first that cannot be,
// with `error` saying why ("cannot load <what><soname>: …").
bool OpenAll(std::initializer_list<TLibrary*> libraries, std::string& error,
             const std::string& what = "");

// The address of `name` in the opened `library`; null, with `error` set
// unless it already says why, when it has none.
void* Find(const TLibrary& library, const char* name, std::string& error);

// Find, as a pointer to the function `F`.
template <typename F>
void FindFunction(const TLibrary& library, const char* name, F*& into, std::string& error) {
  into = reinterpret_cast<F*>(Find(library, name, error));
}

}  // namespace sharedlibs
