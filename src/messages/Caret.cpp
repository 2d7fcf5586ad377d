// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages/Caret.h"

#include <algorithm>

#include "terminal/ShownText.h"

namespace messages {

std::size_t CharacterCount(std::string_view text, std::size_t end) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < end && i < text.size(); ++i)
    count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;  // not a continuation byte
  return count;
}

std::string CaretLines(std::string_view formula, std::size_t stop, std::string_view indent) {
  // Escapes make the shown line longer than the text: the caret goes under
  // the shown form of the byte at `stop`, counted in the shown line.
  const std::string before = terminal::Shown(formula.substr(0, std::min(stop, formula.size())));
  std::string lines(indent);
  lines.append(terminal::Shown(formula)).append("\n").append(indent);
  return lines.append(CharacterCount(before, before.size()), ' ').append("^");
}

}  // namespace messages
