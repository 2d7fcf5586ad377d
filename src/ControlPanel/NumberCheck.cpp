/*
 * Separates numeric fields from formulas and reports the value that a number breaking the rule is
 * read as.
 */
#include "ControlPanel/NumberCheck.h"

#include <charconv>

#include "numeric/NumberRule.h"

namespace panel {

bool IsNumberField(field::Field f) {
  return f != field::EditRovX && f != field::EditRovY && f != field::EditRovZ;
}

std::optional<std::string> MisreadNumber(std::string_view text) {
  numeric::TReading reading;
  try {
    reading = numeric::ReadNumberChecked(text);
  } catch (const numeric::FloatFaultError&) {
    return std::nullopt;
  }
  if (reading.follows) return std::nullopt;
  // The shortest form of a double needs at most 24 characters, so to_chars cannot run out of room.
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits,
                                 static_cast<double>(reading.value)).ptr;
  return std::string(digits, end);
}

}  // namespace panel
