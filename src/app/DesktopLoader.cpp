// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesktopLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "terminal/ShownText.h"

namespace app {
namespace {

constexpr const char* kModule = "tessaline-desktop.so";
constexpr const char* kEntry = "tessaline_run_desktop";

// The folder of the running program, from the kernel rather than from argv
// or the environment, so that nothing outside decides which module loads.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.find_last_of('/'));
}

}  // namespace

int RunDesktop(int argc, char** argv) {
  const std::string folder = ProgramFolder();
  // Beside the program in the build tree; in libexec/tessaline when installed.
  const std::string candidates[] = {folder + "/" + kModule,
                                    folder + "/../libexec/tessaline/" + kModule};
  std::string problems;
  for (const std::string& path : candidates) {
    if (access(path.c_str(), R_OK) != 0) continue;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      problems += dlerror();
      continue;
    }
    using Entry = int (*)(int, char**);
    if (const auto entry = reinterpret_cast<Entry>(dlsym(module, kEntry))) return entry(argc, argv);
    problems += path + ": no entry point";
  }
  if (problems.empty()) {
    std::fputs("tessaline: the desktop program is not installed; it comes in the package "
               "tessaline-gui (apt install tessaline-gui). Without it, tessaline render, eval "
               "and presets work (see tessaline --help).\n",
               stderr);
    return 2;
  }
  std::fprintf(stderr, "tessaline: the desktop program cannot be loaded: %s\n",
               terminal::Shown(problems).c_str());
  return 1;
}

}  // namespace app
