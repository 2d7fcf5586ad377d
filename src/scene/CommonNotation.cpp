// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/CommonNotation.h"

#include "notation/Notation.h"
#include "numeric/NumberRule.h"
#include "scene/NumberCheck.h"

namespace scene {

// A text that is already a number returns before ConstantValue is tried, so its typed digits are
// kept. "2pi" is no number, so its value is worked out and written as a decimal.
std::string SystemNumber(const std::string& typed) {
  if (IsNumber(typed)) return typed;
  const std::variant<double, notation::TRefusal> value = notation::ConstantValue(typed);
  if (const double* number = std::get_if<double>(&value))
    return numeric::ShortestNumberText(*number);
  return typed;
}

std::vector<notation::TDeclared> DeclaredNames(const std::string& names) {
  // No names is the ordinary case and skips the reader.
  if (names.empty()) return {};
  auto declared = notation::ReadDeclarations(names);
  // The list sits inside the local variant, so without the explicit move the return would copy it.
  if (auto* read = std::get_if<notation::TDeclarations>(&declared)) return std::move(*read);
  return {};
}

std::string SystemFormula(const std::string& typed, const std::string& names) {
  // The names are read anew at each call, so SystemTexts reads them once per formula field.
  std::variant<std::string, notation::TRefusal> formula =
      notation::Translate(typed, DeclaredNames(names));
  if (std::string* translated = std::get_if<std::string>(&formula)) return std::move(*translated);
  return typed;
}

TPanelTexts SystemTexts(const TPanelTexts& typed, const std::string& names) {
  TPanelTexts texts;
  // The index doubles as the Field value, so the fields must number from 0 to kCount - 1.
  for (int f = 0; f < field::kCount; ++f) {
    const auto field = static_cast<field::Field>(f);
    texts[f] = IsNumberField(field) ? SystemNumber(typed[f]) : SystemFormula(typed[f], names);
  }
  return texts;
}

std::string CommonReadingLine(std::string_view translated) {
  return "In common notation this reads as " + std::string(translated);
}

}  // namespace scene
