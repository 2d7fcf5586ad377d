// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula/Messages.h"

#include <array>

namespace formula {
namespace {

// By the enumeration's order: the text the user reads, and a short English
// gloss of it for the line that says where.
struct TMessageRow {
  // Both view string literals, which live as long as the program, so callers may keep what the
  // lookups return.
  std::string_view text, gloss;
};
// The row number is the enumerator's value: DivisionByZero is 3 and picks the fourth row.
constexpr std::array<TMessageRow, 12> kMessages = {{
    {"", ""},
    {"Chybny vyraz", "the formula breaks the rules of the formula language"},
    {"Chybne cislo", "a number that cannot be read"},
    {"Dělení nulou", "division by a number below 1e-15 in size"},
    {"Nepřípustný základ reálné mocniny",
     "a power whose exponent is not whole, of a base of 1e-15 or less"},
    {"Nepřípustný argument logaritmu", "logarithm of a number of 1e-15 or less"},
    {"Nedefinovaný tangens", "tangent where the cosine is within 1e-15 of 0"},
    {"Záporný argument odmocniny", "square root of a negative number"},
    {"Nepřípustný argument arcsin", "arcsin of a number outside -1 to 1"},
    {"Nepřípustný argument arccos", "arccos of a number outside -1 to 1"},
    {"Nepřípustný argument faktoriálu", "factorial of a number that is not whole and from 0 up"},
    {"Chybný výraz", "the formula is not a complete expression"},
}};
// The last enumerator is 11, so the size must be 12. This ties only the declared size to the
// enumeration; the order of the rows has to be kept by hand.
static_assert(kMessages.size() == static_cast<std::size_t>(TMessage::MalformedExpression) + 1);

}  // namespace

// The index is not range-checked, so the message must be one of the enumerators.
std::string_view MessageText(TMessage message) {
  return kMessages[static_cast<std::size_t>(message)].text;
}

std::string_view MessageGloss(TMessage message) {
  return kMessages[static_cast<std::size_t>(message)].gloss;
}

}  // namespace formula
