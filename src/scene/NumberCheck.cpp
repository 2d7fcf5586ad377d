// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/NumberCheck.h"

#include "numeric/NumberRule.h"

namespace scene {

bool IsNumberField(field::Field f) {
  return f != field::EditRovX && f != field::EditRovY && f != field::EditRovZ;
}

bool IsNumber(std::string_view text) {
  try {
    return numeric::ReadNumber(text).has_value();
  } catch (const numeric::FloatFaultError&) {
    return true;
  }
}

std::optional<field::Field> FirstNonNumber(const TPanelTexts& texts) {
  for (int f = 0; f < field::kCount; ++f) {
    const auto number = static_cast<field::Field>(f);
    if (IsNumberField(number) && !IsNumber(texts[f])) return number;
  }
  return std::nullopt;
}

}  // namespace scene
