// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A turntable that takes more than a second, as on a busy machine or under
// the sanitizers, reports its progress on stderr before anything else it
// says; tests that check the rest take those lines out.

#include <regex>
#include <string>

namespace testing_support {

// `err` without the lines such as "tessaline: 37% (27 of 72 frames)" or
// "tessaline: 95% (23 of 24 frames for the palette)".
inline std::string WithoutProgress(const std::string& err) {
  static const std::regex progress(R"(tessaline: \d+% \(\d+ of \d+ frames[^)\n]*\)\n)");
  return std::regex_replace(err, progress, "");
}

}  // namespace testing_support
