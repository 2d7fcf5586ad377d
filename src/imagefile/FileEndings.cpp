// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/FileEndings.h"

#include <cctype>

namespace imagefile {

// Cuts a path down to its lower-case ending, and joins endings into text for a message.
std::string NameEnding(std::string_view path) {
  // Without a slash, npos + 1 wraps to 0 and keeps the whole path.
  const std::string_view name = path.substr(path.find_last_of('/') + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0) return "";
  std::string ending(name.substr(dot));
  // tolower is undefined for negative char values, hence the cast.
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending;
}

std::string EndingsList(std::span<const std::string_view> endings) {
  std::string text;
  // The first place is tested before the last, so a lone ending gets no " or ".
  for (std::size_t k = 0; k < endings.size(); ++k)
    text += (k == 0 ? "" : k + 1 == endings.size() ? " or " : ", ") + std::string(endings[k]);
  return text;
}

}  // namespace imagefile
