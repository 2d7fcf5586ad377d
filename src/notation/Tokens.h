// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Common notation cut into tokens: numbers, runs of letters, operators,
// parentheses and commas, each with the index of its first typed byte.
// Blanks only separate tokens; the Unicode signs pasted from pages (π, ²,
// ³, −, ·, ×, ÷) become the tokens they stand for.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "notation/Notation.h"

namespace notation {

enum class TTokenKind {
  Number,   // text: the digits as typed, with any point and exponent
  Letters,  // text: the run in lower case, any np./math./numpy. dropped
  Pi,       // π typed as one sign
  Plus,
  Minus,
  Times,
  Divide,
  Caret,     // ^, grouping from the left
  StarStar,  // **, grouping from the right
  Squared,   // ²
  Cubed,     // ³
  Open,
  Close,
  Comma,
  End,
};

struct TToken {
  TTokenKind kind = TTokenKind::End;
  std::string text;
  std::size_t position = 0;
  std::size_t length = 0;  // typed bytes
  bool blankBefore = false;
};

// The tokens, ending with End; or the first character that is none.
std::variant<std::vector<TToken>, TRefusal> Tokenize(std::string_view typed);

}  // namespace notation
