// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/MouseView.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdlib>

#include "numeric/Checked.h"
#include "numeric/NumberRule.h"

namespace panel {

namespace {

// A typed number as the nearest Double; nothing when the text is not one.
std::optional<double> Read(const std::string& text) {
  const std::optional<numeric::Extended> value = numeric::ReadNumber(text);
  if (!value) return std::nullopt;
  return numeric::StoreDouble(*value);
}

// Fixed notation with `decimals` decimals, then trailing zeros and a bare
// point dropped; a negative zero reads as "0". The digits are those printf
// gives in the C locale: a field takes a point whatever the user's locale.
std::string Trimmed(double value, int decimals) {
  char digits[700];  // 309 whole digits, a point and the decimals FourDigits asks for
  const auto end =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals).ptr;
  std::string text(digits, end);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

}  // namespace

std::string ShortDecimal(double value) { return Trimmed(value, 2); }

std::string FourDigits(double value) {
  if (value == 0 || !std::isfinite(value)) return Trimmed(value, 0);
  // The exponent of the leading digit, after rounding to four digits.
  char scientific[64];
  const char* end = std::to_chars(scientific, scientific + sizeof scientific, value,
                                  std::chars_format::scientific, 3)
                        .ptr;
  const char* e = std::find(static_cast<const char*>(scientific), end, 'e');
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
  if (exponent >= 3) {
    double rounded = 0;
    std::from_chars(scientific, end, rounded);
    return Trimmed(rounded, 0);
  }
  return Trimmed(value, 3 - exponent);
}

std::optional<TAngleTexts> DraggedAngles(const std::string& alfa, const std::string& beta, int dx,
                                         int dy) {
  const std::optional<double> startAlfa = Read(alfa), startBeta = Read(beta);
  if (!startAlfa || !startBeta) return std::nullopt;
  const double horizontal = *startAlfa - dx / 2.0;
  // From 80, a drag 40 pixels down would reach 100 and stops at 90.
  const double vertical = std::clamp(*startBeta + dy / 2.0, -90.0, 90.0);
  return TAngleTexts{ShortDecimal(horizontal), ShortDecimal(vertical)};
}

std::optional<TWindowTexts> ZoomedWindow(const std::string& x1, const std::string& x2,
                                         const std::string& y1, const std::string& y2,
                                         int notches) {
  const std::optional<double> x1Value = Read(x1), x2Value = Read(x2), y1Value = Read(y1),
                              y2Value = Read(y2);
  if (!x1Value || !x2Value || !y1Value || !y2Value) return std::nullopt;
  double factor = 1;
  for (int n = 0; n < std::abs(notches); ++n) factor = notches > 0 ? factor * 0.9 : factor / 0.9;
  const double left = *x1Value, right = *x2Value, bottom = *y1Value, top = *y2Value;
  const double centreX = (left + right) / 2, centreY = (bottom + top) / 2;
  // The halves keep their sign, so a reversed window stays reversed. One notch in on -7 to 7 gives
  // 7 * 0.9, hence "-6.3" and "6.3".
  const double halfWidth = (right - left) / 2 * factor, halfHeight = (top - bottom) / 2 * factor;
  return TWindowTexts{FourDigits(centreX - halfWidth), FourDigits(centreX + halfWidth),
                      FourDigits(centreY - halfHeight)};
}

}  // namespace panel
