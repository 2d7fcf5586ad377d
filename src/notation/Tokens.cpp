// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts common notation into tokens.

#include "notation/Tokens.h"

#include <array>
#include <cctype>

namespace notation {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// The signs of more than one byte and the token each stands for; the
// blanks among them separate tokens as a space does.
struct TSign {
  std::string_view bytes;
  TTokenKind kind;
  bool blank;
};
constexpr std::array<TSign, 11> kSigns = {{
    {"\xCF\x80", TTokenKind::Pi, false},         // π
    {"\xC2\xB2", TTokenKind::Squared, false},    // ²
    {"\xC2\xB3", TTokenKind::Cubed, false},      // ³
    {"\xE2\x88\x92", TTokenKind::Minus, false},  // − minus sign
    {"\xE2\x80\x93", TTokenKind::Minus, false},  // – en dash
    {"\xC2\xB7", TTokenKind::Times, false},      // · middle dot
    {"\xE2\x8B\x85", TTokenKind::Times, false},  // ⋅ dot operator
    {"\xC3\x97", TTokenKind::Times, false},      // ×
    {"\xC3\xB7", TTokenKind::Divide, false},     // ÷
    {"\xC2\xA0", TTokenKind::End, true},         // no-break space
    {"\xE2\x80\x89", TTokenKind::End, true},     // thin space
}};

constexpr std::array<std::string_view, 3> kPrefixes = {"numpy.", "math.", "np."};

// Words that run on with digits into one name.
constexpr std::array<std::string_view, 4> kDigitNames = {"log10", "log2", "atan2", "arctan2"};

// Advice for a character that has no meaning in a formula.
std::string CharacterAdvice(char c) {
  switch (c) {
    case '<':
    case '>':
    case '=':
    case '?':
    case ':':
    case '&':
    case '|':
      return "a formula here has no conditions or comparisons: it is one expression in r and s";
    case '%':
      return "there is no remainder here (% is not an operator); %pi and %e are the constants";
    case '!':
      return "write fa(n) for the factorial n!";
    case '[':
    case ']':
    case '{':
    case '}':
      return "use ( and ) for grouping";
    default:
      return "";
  }
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view typed) : typed_(typed) {}

  std::variant<std::vector<TToken>, TRefusal> Run() {
    while (at_ < typed_.size()) {
      if (!Next()) return refusal_;
    }
    Push(TTokenKind::End, "", typed_.size(), 0);
    return std::move(tokens_);
  }

 private:
  char At(std::size_t i) const { return i < typed_.size() ? typed_[i] : '\0'; }

  void Push(TTokenKind kind, std::string text, std::size_t position, std::size_t length) {
    tokens_.push_back({kind, std::move(text), position, length, blank_});
    blank_ = false;
  }

  bool Refuse(std::string message) {
    refusal_ = {std::move(message), at_};
    return false;
  }

  // Reads one token or blank at `at_`.
  bool Next() {
    const char c = typed_[at_];
    if (c == ' ' || c == '\t') {
      blank_ = true;
      ++at_;
      return true;
    }
    if (IsDigit(c) || (c == '.' && IsDigit(At(at_ + 1)))) return Number();
    if (IsLetter(c) || c == '%') return Letters();
    for (const TSign& sign : kSigns) {
      if (!typed_.substr(at_).starts_with(sign.bytes)) continue;
      if (sign.blank)
        blank_ = true;
      else
        Push(sign.kind, "", at_, sign.bytes.size());
      at_ += sign.bytes.size();
      return true;
    }
    static constexpr std::string_view kSingle = "+-*/^(),";
    static constexpr TTokenKind kKinds[] = {
        TTokenKind::Plus,  TTokenKind::Minus, TTokenKind::Times, TTokenKind::Divide,
        TTokenKind::Caret, TTokenKind::Open,  TTokenKind::Close, TTokenKind::Comma};
    if (c == '*' && At(at_ + 1) == '*') {
      Push(TTokenKind::StarStar, "", at_, 2);
      at_ += 2;
      return true;
    }
    if (const std::size_t k = kSingle.find(c); k != kSingle.npos) {
      Push(kKinds[k], "", at_, 1);
      ++at_;
      return true;
    }
    if (c == '.') return Refuse("a point must stand next to a digit");
    const std::string advice = CharacterAdvice(c);
    if (!advice.empty()) return Refuse(advice);
    if (static_cast<unsigned char>(c) >= 0x80)
      return Refuse(
          "this sign is not part of a formula; type the formula in plain letters, "
          "digits and + - * / ^ ( )");
    return Refuse("this character is not part of a formula");
  }

  // Digits with at most one point, then an exponent when e or E is followed
  // by digits (after a sign or not): 2e-3 is 0.002, while 2e and 2e-r are
  // 2 times e.
  bool Number() {
    const std::size_t start = at_;
    std::size_t i = at_;
    while (IsDigit(At(i))) ++i;
    if (At(i) == '.') {
      ++i;
      while (IsDigit(At(i))) ++i;
      if (At(i) == '.') {
        at_ = i;
        return Refuse("a number has at most one decimal point");
      }
    }
    if (At(i) == 'e' || At(i) == 'E') {
      std::size_t j = i + 1;
      if (At(j) == '+' || At(j) == '-') ++j;
      if (IsDigit(At(j))) {
        while (IsDigit(At(j))) ++j;
        i = j;
      }
    }
    Push(TTokenKind::Number, std::string(typed_.substr(start, i - start)), start, i - start);
    at_ = i;
    return true;
  }

  // A run of letters in lower case, without a module's prefix; digits run
  // on only into the names that end in them (log10, log2).
  bool Letters() {
    std::size_t start = at_;
    const std::string rest = Lower(typed_.substr(at_, 8));
    for (const std::string_view prefix : kPrefixes)
      if (rest.starts_with(prefix)) {
        at_ += prefix.size();
        start = at_;
        if (!IsLetter(At(at_)))
          return Refuse("a function's name must follow " + std::string(prefix));
        break;
      }
    std::size_t i = at_;
    if (At(i) == '%') ++i;
    while (IsLetter(At(i))) ++i;
    std::string run = Lower(typed_.substr(start, i - start));
    std::size_t digits = i;
    while (IsDigit(At(digits))) ++digits;
    if (digits > i) {
      const std::string named = run + std::string(typed_.substr(i, digits - i));
      for (const std::string_view name : kDigitNames)
        if (named == name) {
          run = named;
          i = digits;
        }
    }
    if (run == "%") return Refuse(CharacterAdvice('%'));
    Push(TTokenKind::Letters, std::move(run), start, i - start);
    at_ = i;
    return true;
  }

  std::string_view typed_;
  std::size_t at_ = 0;
  bool blank_ = false;
  std::vector<TToken> tokens_;
  TRefusal refusal_;
};

}  // namespace

std::variant<std::vector<TToken>, TRefusal> Tokenize(std::string_view typed) {
  return Tokenizer(typed).Run();
}

}  // namespace notation
