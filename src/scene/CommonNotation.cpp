#include "scene/CommonNotation.h"

#include "notation/Notation.h"
#include "numeric/NumberRule.h"
#include "scene/NumberCheck.h"

namespace panel {

std::string SystemNumber(const std::string& typed) {
  if (IsNumber(typed)) return typed;
  const std::variant<double, notation::TRefusal> value = notation::ConstantValue(typed);
  if (const double* number = std::get_if<double>(&value)) return numeric::ShortestNumberText(*number);
  return typed;
}

TPanelTexts SystemTexts(const TPanelTexts& typed) {
  TPanelTexts texts = typed;
  for (int f = 0; f < field::kCount; ++f) {
    const auto field = static_cast<field::Field>(f);
    if (IsNumberField(field)) {
      texts[f] = SystemNumber(typed[f]);
      continue;
    }
    const std::variant<std::string, notation::TRefusal> formula = notation::Translate(typed[f]);
    if (const std::string* translated = std::get_if<std::string>(&formula)) texts[f] = *translated;
  }
  return texts;
}

std::optional<std::string> CommonReading(std::string_view formula) {
  if (notation::SystemReads(formula)) return std::nullopt;
  std::variant<std::string, notation::TRefusal> translated = notation::Rewrite(formula);
  if (std::string* text = std::get_if<std::string>(&translated)) return std::move(*text);
  return std::nullopt;
}

std::string CommonReadingLine(std::string_view translated) {
  return "In common notation this reads as " + std::string(translated);
}

}  // namespace panel
