// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs `tessaline render` in the test's own process and reads the files it
// writes.

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/RenderCommand.h"

namespace testing_support {

struct Rendered {
  int status;
  std::string out, err;
};

inline Rendered RenderWith(const std::vector<std::string>& args, bool showProgress = false) {
  std::ostringstream out, err;
  const int status = cli::RunRenderCommand(args, out, err, showProgress);
  return {status, out.str(), err.str()};
}

inline std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace testing_support
