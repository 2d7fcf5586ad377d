// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/NumberRule.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace numeric {
namespace {

// Turns typed text into extended-precision numbers and Doubles back into text. ReadNumber gathers
// the digits as one whole number, counts those after the separator and applies a single power of
// ten at the end. ShortestNumberText tests its candidates with ReadNumber, so a change to the
// reading can change the texts it picks. Narrow40 stands apart and works on values alone.
constexpr std::string_view kBlanks = " \t";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 10^n in extended precision by repeated squaring; exact up to 10^27.
Extended PowerOfTen(int n) {
  Extended result = 1, base = 10;
  // The last squaring may run to infinity unharmed, as no bit of n is left to multiply it in.
  for (; n > 0; n >>= 1, base *= base)
    if (n & 1) result *= base;
  return result;
}

}  // namespace

std::optional<Extended> ReadNumber(std::string_view text) {
  // Blanks around the number are no part of it.
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);

  std::size_t i = 0;
  // Past the end this gives a NUL, which is no digit, sign or separator, so the scans below stop
  // there without bounds checks.
  const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  bool negative = false;
  if (at(i) == '+' || at(i) == '-') negative = at(i++) == '-';

  Extended running = 0;
  int digits = 0, fractionDigits = 0;
  bool point = false;
  for (;; ++i) {
    const char c = at(i);
    if (IsDigit(c)) {
      running = running * 10 + (c - '0');
      ++digits;
      if (point) ++fractionDigits;
    } else if ((c == '.' || c == ',') && !point) {  // a decimal comma is a point
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;

  int exponent = 0;
  if (at(i) == 'E' || at(i) == 'e') {
    ++i;
    bool negativeExponent = false;
    if (at(i) == '+' || at(i) == '-') negativeExponent = at(i++) == '-';
    if (!IsDigit(at(i))) return std::nullopt;  // an exponent needs a digit
    // Stops growing at six digits, 999999 at most, so the int cannot overflow; further digits are
    // still consumed, or the end check would refuse the text.
    for (; IsDigit(at(i)); ++i)
      if (exponent < 100000) exponent = exponent * 10 + (at(i) - '0');
    if (negativeExponent) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;
  // Only a number's digits can overflow; any other text is refused first.
  if (std::isinf(running)) RaiseFault(FloatFault::Overflow);

  // "1,25e1" gives running 125, two fraction digits and exponent 1: scale -1, so 125 / 10 = 12.5.
  const int scale = exponent - fractionDigits;
  Extended value = running;
  if (scale > 0 && running != 0) {  // a zero stays zero, whatever power would overflow
    value = running * PowerOfTen(scale);
    if (std::isinf(value)) RaiseFault(FloatFault::Overflow);
  } else if (scale < 0) {
    const Extended divisor = PowerOfTen(-scale);
    value = std::isinf(divisor) ? 0 : running / divisor;
  }
  return negative ? -value : value;
}

double Narrow40(Extended value) {
  if (value == 0 || std::isnan(value)) return 0;
  int exp2 = 0;
  const Extended fraction = std::frexp(std::fabs(value), &exp2);  // in [0.5, 1)
  // Keep 40 significant bits; the first dropped bit decides (ties away).
  const Extended scaled = std::ldexp(fraction, 40);
  Extended kept = std::floor(scaled);
  if (scaled - kept >= 0.5L) kept += 1;
  // Rounding up may carry kept to 2^40, a power of two that still fits. The limits are tested
  // after it, so a value just under 2^127 can overflow.
  const Extended magnitude = std::ldexp(kept, exp2 - 40);
  if (magnitude >= std::ldexp(1.0L, 127)) RaiseFault(FloatFault::Overflow);
  if (magnitude < std::ldexp(1.0L, -128)) return 0;
  const double narrowed = static_cast<double>(magnitude);
  return value < 0 ? -narrowed : narrowed;
}

std::string RoundTripText(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string ShortestNumberText(double value) {
  const auto readsBack = [value](const std::string& text) {
    const std::optional<Extended> read = ReadNumber(text);
    return read && StoreDouble(*read) == value;
  };
  char text[40];
  std::string decimal(text, std::to_chars(text, text + sizeof text, value).ptr);
  // Tried only when the shortest text fails to read back; one more digit each time, up to 17.
  for (int digits = 1; !readsBack(decimal) && digits <= 17; ++digits)
    decimal.assign(text, std::to_chars(text, text + sizeof text, value,
                                       std::chars_format::general, digits).ptr);
  return decimal;
}

}  // namespace numeric
