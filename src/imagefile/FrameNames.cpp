// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/FrameNames.h"

#include <cctype>

namespace imagefile {

// Splits a printf-style name once, in ReadFrameNames, into the text around its number field, so
// that Name can build each frame's name by padding the number and joining three strings.
std::string FrameNames::Name(int frame) const {
  std::string number = std::to_string(frame);
  if (static_cast<int>(number.size()) < width)
    number.insert(0, width - number.size(), zeros ? '0' : ' ');
  return before + number + after;
}

std::optional<FrameNames> ReadFrameNames(const std::string& pattern) {
  FrameNames names;
  bool field = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    std::string& text = field ? names.after : names.before;
    if (pattern[i] != '%') {
      text += pattern[i];
      continue;
    }
    const std::string rest = pattern.substr(i + 1, 3);
    if (rest.rfind('%', 0) == 0) {
      text += '%';
      ++i;
      continue;
    }
    if (field) return std::nullopt;
    std::size_t at = 0;
    names.zeros = at < rest.size() && rest[at] == '0';
    at += names.zeros;
    if (at < rest.size() && std::isdigit(static_cast<unsigned char>(rest[at])))
      names.width = rest[at++] - '0';
    if (at >= rest.size() || rest[at] != 'd') return std::nullopt;
    field = true;
    // For "%03d" `at` is 2 here, so i moves 3 on from the '%' to the 'd', and the loop's own ++i
    // steps past it.
    i += at + 1;
  }
  if (!field) return std::nullopt;
  return names;
}

}  // namespace imagefile
