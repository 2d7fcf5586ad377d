// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A place in a formula as a reader sees it: counted in characters, and
// shown by a caret under the formula.

#include <cstddef>
#include <string>
#include <string_view>

namespace messages {

// The characters (not bytes) of UTF-8 text before byte `end`.
std::size_t CharacterCount(std::string_view text, std::size_t end);

// The formula on one line and a caret under its byte `stop` on the next,
// both after `indent`; the formula is shown as terminal::Shown writes it, and
// the caret under the first character of an escape.
std::string CaretLines(std::string_view formula, std::size_t stop, std::string_view indent);

}  // namespace messages
