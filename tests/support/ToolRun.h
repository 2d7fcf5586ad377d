// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs another program, a reader nobody here wrote, and collects what it
// prints, for the tests that read our files back with it.

#include <stdio.h>
#include <sys/wait.h>

#include <regex>
#include <string>

namespace testing_support {

struct ToolOutput {
  int status = -1;   // the exit status; -1 when it could not run or was killed
  std::string text;  // stdout and stderr together
};

inline ToolOutput RunTool(const std::string& command) {
  ToolOutput output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.text.append(buffer, n);
  const int status = pclose(pipe);
  output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

// The number after `label` (and a colon, if any) in a tool's report, or -1.
inline long Figure(const std::string& report, const std::string& label) {
  std::smatch m;
  if (!std::regex_search(report, m, std::regex(label + R"(\s*:?\s*(-?[0-9]+))"))) return -1;
  return std::stol(m[1]);
}

}  // namespace testing_support
