// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Parameters.h"

#include <cctype>

#include "numeric/NumberRule.h"

namespace scene {

int ParameterOfLetter(char letter) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (int p = 0; p < kParameterCount; ++p)
    if (kParameterDesigns[p].letter == upper) return p;
  return -1;
}

bool IsZeroParameter(std::string_view text) {
  try {
    const auto value = numeric::ReadNumber(text);
    return value && *value == 0;
  } catch (const numeric::FloatFaultError&) {
    return false;  // too large for the number range: far from 0
  }
}

}  // namespace scene
