// SPDX-License-Identifier: GPL-3.0-or-later
// Checks typed formula text against the formula language and encodes it:
// function names become one code byte each, a unary minus becomes its own
// code and a unary plus disappears.

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

#include "formula/Builtins.h"
#include "formula/Formula.h"

namespace formula {

namespace {

constexpr std::string_view kSigns = "()*+-./^0123456789";
constexpr std::string_view kOperators = "+-*/^";
constexpr std::string_view kNotAfterOperator = ")*+-/^";

bool Contains(std::string_view set, char c) { return c != '\0' && set.find(c) != set.npos; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigitOrPoint(char c) { return IsDigit(c) || c == '.'; }

// A formula may hold the signs, and the letters of the names it can use.
bool IsAllowed(char c) {
  if (Contains(kSigns, c) || VariableLettered(c) || Contains(kPiName, c)) return true;
  for (const TBuiltin& builtin : Builtins())
    if (Contains(builtin.name, c)) return true;
  return false;
}

// The character at index i; NUL before the first and after the last one.
char At(std::string_view text, std::ptrdiff_t i) {
  return i >= 0 && i < static_cast<std::ptrdiff_t>(text.size()) ? text[i] : '\0';
}

std::size_t LetterRunLength(std::string_view text, std::size_t start) {
  std::size_t end = start;
  while (end < text.size() && IsLetter(text[end])) ++end;
  return end - start;
}

// Step 1: letters become capitals.
void ToUpperCase(std::string& text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

// Step 2: a decimal comma becomes a point; every character must be allowed.
// The index of the first that is not, or 0 for an empty text.
std::optional<std::size_t> BadCharacter(std::string& text) {
  if (text.empty()) return 0;  // no formula at all
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ',') text[i] = '.';
    if (!IsAllowed(text[i])) return i;
  }
  return std::nullopt;
}

// A letter run is a variable, PI, or a function name followed by "(".
bool LetterRunPasses(std::string_view text, std::size_t start, std::size_t length) {
  const std::string_view run = text.substr(start, length);
  if (length == 1) return VariableLettered(run[0]) != nullptr;
  if (run == kPiName) return true;
  return BuiltinNamed(run) && At(text, start + length) == '(';
}

// Step 3: operators, points and letter runs in their context; balanced
// counts of parentheses. Where the first test failed: the letter run, the
// character an operator may not precede, the point; for parentheses that do
// not balance, the first ")" more than the "(" before it, or else the end.
std::optional<std::size_t> SyntaxStop(std::string_view text) {
  int opening = 0, closing = 0;
  std::optional<std::size_t> unopened;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i);
    if (IsLetter(c)) {
      const std::size_t length = LetterRunLength(text, i);
      if (!LetterRunPasses(text, i, length)) return i;
      i += length;
      continue;
    }
    if (c == '(') ++opening;
    if (c == ')' && ++closing > opening && !unopened) unopened = i;
    if (Contains(kOperators, c) && Contains(kNotAfterOperator, At(text, at + 1))) return i + 1;
    if (c == '.' && !(IsDigitOrPoint(At(text, at - 1)) && IsDigitOrPoint(At(text, at + 1))))
      return i;
    ++i;
  }
  if (opening == closing) return std::nullopt;
  return closing > opening ? *unopened : text.size();
}

// Step 4: names become codes, a leading or "("-following sign becomes the
// negation code or disappears; everything else is copied. Each encoded
// character remembers the typed one it came from.
TEncoding Encode(std::string_view text) {
  TEncoding encoding;
  std::string& encoded = encoding.text;
  encoded.reserve(text.size());
  const auto append = [&](char c, std::size_t origin) {
    encoded += c;
    encoding.origins.push_back(origin);
  };
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const bool unaryPosition = i == 0 || text[i - 1] == '(';
    if (IsLetter(c)) {
      const std::size_t length = LetterRunLength(text, i);
      if (length == 1) {
        append(c, i);
      } else {
        const std::string_view run = text.substr(i, length);
        append(static_cast<char>(run == kPiName ? kPiCode : BuiltinNamed(run)->code), i);
      }
      i += length;
      continue;
    }
    if (c == '-' && unaryPosition) {
      append(static_cast<char>(code::Negate), i);
    } else if (!(c == '+' && unaryPosition)) {
      append(c, i);
    }
    ++i;
  }
  return encoding;
}

}  // namespace

std::variant<TEncoding, std::size_t> EncodeTraced(std::string_view formula) {
  std::string text(formula);
  ToUpperCase(text);
  if (const std::optional<std::size_t> stop = BadCharacter(text)) return *stop;
  if (const std::optional<std::size_t> stop = SyntaxStop(text)) return *stop;
  return Encode(text);
}

std::optional<std::string> EncodeFormula(std::string_view formula) {
  std::variant<TEncoding, std::size_t> encoding = EncodeTraced(formula);
  if (const TEncoding* encoded = std::get_if<TEncoding>(&encoding)) return std::move(encoded->text);
  return std::nullopt;
}

}  // namespace formula
