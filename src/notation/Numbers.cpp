// SPDX-License-Identifier: GPL-3.0-or-later
// Moves a number's point by its exponent: the digits stay as typed, so the
// decimal is exactly the typed number and reads to the same Double.

#include "notation/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace notation {

TPlainDecimal PlainDecimal(std::string_view typed) {
  const std::size_t e = typed.find_first_of("eE");
  const std::string_view mantissa = typed.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
  if (e == std::string_view::npos && !whole.empty() &&
      (point == std::string_view::npos || !fraction.empty()))
    return {std::string(typed), ""};
  // The value as a Double, to tell what the decimal will read as.
  const double value = std::strtod(std::string(typed).c_str(), nullptr);
  if (std::isinf(value)) return {"", "this number is too large for the formula language"};
  if (value == 0) return {"0", ""};
  long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = typed.substr(e + 1);
    const bool negative = digits.starts_with('-');
    if (digits.starts_with('+') || negative) digits.remove_prefix(1);
    // A non-zero finite value bounds the exponent; clamp the typed one so
    // that a run of zeros in front of it cannot overflow the count.
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    if (error != std::errc() || exponent > 100000) exponent = 100000;
    if (negative) exponent = -exponent;
  }
  std::string digits = std::string(whole) + std::string(fraction);
  long pointAt = static_cast<long>(whole.size()) + exponent;
  // Leading zeros carry no value: drop them, moving the point with them.
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  digits.erase(0, firstNonZero);
  pointAt -= static_cast<long>(firstNonZero);
  if (pointAt <= 0) {
    std::string plain(static_cast<std::size_t>(1 - pointAt), '0');
    plain.insert(plain.begin() + 1, '.');
    digits = plain.append(digits);
  } else if (pointAt >= static_cast<long>(digits.size())) {
    digits += std::string(static_cast<std::size_t>(pointAt) - digits.size(), '0');
  } else {
    digits = digits.substr(0, static_cast<std::size_t>(pointAt)) + '.' +
             digits.substr(static_cast<std::size_t>(pointAt));
  }
  if (digits.find('.') != std::string::npos) {
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') digits.pop_back();
  }
  return {digits, ""};
}

}  // namespace notation
