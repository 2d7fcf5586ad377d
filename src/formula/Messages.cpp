#include "formula/Messages.h"

#include <array>

namespace graph3d {
namespace {

// By the enumeration's order.
constexpr std::array<std::string_view, 15> kTexts = {
    "",
    "Chybny vyraz",
    "Chybne cislo",
    "Dělení nulou",
    "Nepřípustný základ reálné mocniny",
    "Nepřípustný argument logaritmu",
    "Nedefinovaný tangens",
    "Záporný argument odmocniny",
    "Nepřípustný argument arcsin",
    "Nepřípustný argument arccos",
    "Nepřípustný argument faktoriálu",
    "Chybný výraz",
    "Příliš mnoho segmentů",
    "Nulový rozsah parametru",
    "Záporný počet segmentů",
};
static_assert(kTexts.size() == static_cast<std::size_t>(TMessage::NegativeCount) + 1);

}  // namespace

std::string_view MessageText(TMessage message) {
  return kTexts[static_cast<std::size_t>(message)];
}

}  // namespace graph3d
