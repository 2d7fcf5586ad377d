// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a test under a locale the user may have, as the desktop does (Qt
// sets the process's locale from the environment): the C library's and the
// C++ library's global locale. A locale the system lacks is compiled with
// localedef, where it is installed, into a folder of the process's own.

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <stdexcept>
#include <string>

#include "support/TempFolder.h"

namespace testing_support {

// The C locale, in both libraries.
inline void UseClassicLocale() {
  std::setlocale(LC_ALL, "C");
  std::locale::global(std::locale::classic());
}

// Makes `name` ("de_DE.UTF-8", or "C") the process's locale; false when the
// system has not got it and cannot make it.
inline bool UseLocale(const std::string& name) {
  if (name == "C") {
    UseClassicLocale();
    return true;
  }
  const auto use = [&] {
    if (!std::setlocale(LC_ALL, name.c_str())) return false;
    try {
      std::locale::global(std::locale(name));
    } catch (const std::runtime_error&) {
      UseClassicLocale();
      return false;
    }
    return true;
  };
  if (use()) return true;
  // Each compiled locale in a folder of its own, added to LOCPATH: the C
  // library remembers a name it did not find under a path, so the path
  // must change for it to look again.
  static const TempFolder folders;  // while the process lives
  const std::filesystem::path folder = folders / name;
  const std::size_t dot = name.find('.');
  const std::string command = "localedef -i " + name.substr(0, dot) + " -f " +
                              name.substr(dot + 1) + " '" + (folder / name).string() +
                              "' >/dev/null 2>&1";
  if (!std::filesystem::create_directory(folder) || std::system(command.c_str()) != 0)
    return false;
  const char* before = std::getenv("LOCPATH");
  setenv("LOCPATH", (folder.string() + (before ? ":" + std::string(before) : "")).c_str(), 1);
  return use();
}

}  // namespace testing_support
