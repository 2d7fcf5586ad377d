// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/NumberCheck.h"

#include "numeric/NumberRule.h"

namespace scene {

bool IsNumberField(field::Field f) {
  return f != field::EditRovX && f != field::EditRovY && f != field::EditRovZ;
}

bool IsNumber(std::string_view text) {
  try {
    // Asks whether a value was read, not what it is, so a text reading as 0 still counts as a
    // number.
    return numeric::ReadNumber(text).has_value();
  } catch (const numeric::FloatFaultError&) {
    return true;
  }
}

}  // namespace panel
