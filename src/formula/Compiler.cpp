// SPDX-License-Identifier: GPL-3.0-or-later
// Compiles encoded formula text into postfix code with an operator stack
// (the shunting-yard method), dumps compiled code as readable text and names
// the variables it reads that stay 0.

#include <charconv>
#include <cstdio>
#include <numbers>
#include <system_error>

#include "formula/Builtins.h"
#include "formula/Formula.h"

namespace formula {
namespace {

constexpr std::size_t kMaxItems = 255;   // at least one end marker follows the code
constexpr std::size_t kMaxPending = 255;  // entries of the operator stack

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// The run as the nearest Double; false when it does not convert: a second
// point, or a value too large for a Double. A run below 1 that is too small
// for a Double converts to 0, its nearest Double.
bool ConvertRun(std::string_view run, double& value) {
  const char* end = run.data() + run.size();
  const auto [stop, error] = std::from_chars(run.data(), end, value, std::chars_format::fixed);
  if (stop != end) return false;
  if (error == std::errc::result_out_of_range) {
    const bool belowOne = run.find_first_not_of('0') == run.find('.');
    value = 0;
    return belowOne;
  }
  return error == std::errc();
}

// Operator classes, for the precedence table.
enum OperatorClass : unsigned {
  kNone = 0,
  kAddSub = 1u << 0,
  kMulDiv = 1u << 1,
  kPower = 1u << 2,
  kNegate = 1u << 3,
  kFunction = 1u << 4,
};

unsigned ClassOf(std::uint8_t c) {
  if (c == '+' || c == '-') return kAddSub;
  if (c == '*' || c == '/') return kMulDiv;
  if (c == '^') return kPower;
  if (c == code::Negate) return kNegate;
  if (BuiltinCoded(c)) return kFunction;
  return kNone;  // "(" stops every popping loop
}

// What an incoming operator pops off the stack before it is pushed.
struct PrecedenceRule {
  unsigned incoming;
  unsigned pops;
};
constexpr PrecedenceRule kPrecedence[] = {
    {kAddSub, kAddSub | kMulDiv | kPower | kNegate | kFunction},
    {kMulDiv, kMulDiv | kPower | kFunction},
    {kPower, kPower | kFunction},
    {kNegate, kAddSub | kMulDiv | kPower | kFunction},
    {kFunction, kFunction},
};

unsigned PoppedBy(unsigned incoming) {
  for (const PrecedenceRule& rule : kPrecedence)
    if (rule.incoming == incoming) return rule.pops;
  return kNone;
}

// One compilation: the output code, its count and the operator stack.
class Compilation {
 public:
  explicit Compilation(TPostfixCode& code) : code_(code) { code_.fill(TCodeItem{}); }

  // Each step returns false when the formula must be rejected.
  bool Append(std::uint8_t itemCode, double value = 0) {
    if (count_ == kMaxItems) return false;
    code_[count_++] = {itemCode, value};
    return true;
  }
  bool Push(std::uint8_t entry) {
    if (pending_ == kMaxPending) return false;
    stack_[pending_++] = entry;
    return true;
  }
  // Pops into the output while the top entry belongs to `classes`.
  bool PopWhile(unsigned classes) {
    while (pending_ > 0 && (ClassOf(stack_[pending_ - 1]) & classes))
      if (!Append(stack_[--pending_])) return false;
    return true;
  }
  bool PushOperator(std::uint8_t incoming) {
    return PopWhile(PoppedBy(ClassOf(incoming))) && Push(incoming);
  }
  // ")": everything above the nearest "(", which is then removed.
  bool CloseParenthesis() {
    if (!PopWhile(~0u)) return false;
    if (pending_ == 0) return false;  // no "(" to match
    --pending_;
    return true;
  }
  // At the end of the text: false when a "(" is left on the stack.
  bool Finish() { return PopWhile(~0u) && pending_ == 0; }

 private:
  TPostfixCode& code_;
  std::size_t count_ = 0;
  std::array<std::uint8_t, kMaxPending> stack_{};
  std::size_t pending_ = 0;
};

// Acts on one lexeme; returns the message that rejects it, or None.
TMessage Accept(Compilation& compilation, const TLexeme& lexeme) {
  const auto kind = static_cast<std::uint8_t>(lexeme.Kind);
  bool accepted = false;
  switch (kind) {
    case '#': return TMessage::BadNumber;
    case code::Number: accepted = compilation.Append(code::Number, lexeme.Value); break;
    case kPiCode: accepted = compilation.Append(code::Number, std::numbers::pi); break;
    case '(': accepted = compilation.Push(kind); break;
    case ')': accepted = compilation.CloseParenthesis(); break;
    default:
      accepted = VariableLettered(lexeme.Kind) ? compilation.Append(kind)
                                         : ClassOf(kind) != kNone && compilation.PushOperator(kind);
  }
  return accepted ? TMessage::None : TMessage::BadExpression;
}

}  // namespace

bool NextLexeme(std::string_view encoded, int position, TLexeme& lexeme) {
  if (position < 1 || static_cast<std::size_t>(position) > encoded.size()) return false;
  const std::size_t start = static_cast<std::size_t>(position) - 1;
  if (!IsNumberChar(encoded[start])) {
    lexeme.Kind = encoded[start];
    return true;
  }
  std::size_t end = start;
  while (end < encoded.size() && IsNumberChar(encoded[end])) ++end;
  lexeme.Length = static_cast<int>(end - start);
  lexeme.Kind = ConvertRun(encoded.substr(start, end - start), lexeme.Value) ? '$' : '#';
  return true;
}

TMessage CompileFormula(std::string_view formula, TPostfixCode& code, std::size_t* stop) {
  std::size_t at = formula.size();  // a "(" left open, unless found earlier
  const TMessage message = [&] {
    std::variant<TEncoding, std::size_t> traced = EncodeTraced(formula);
    if (const std::size_t* where = std::get_if<std::size_t>(&traced)) {
      at = *where;
      return TMessage::BadExpression;
    }
    const TEncoding& encoded = std::get<TEncoding>(traced);
    Compilation compilation(code);
    TLexeme lexeme;
    for (int position = 1; NextLexeme(encoded.text, position, lexeme);) {
      if (const TMessage refused = Accept(compilation, lexeme); refused != TMessage::None) {
        at = encoded.origins[position - 1];
        return refused;
      }
      position += lexeme.Kind == '$' ? lexeme.Length : 1;
    }
    return compilation.Finish() ? TMessage::None : TMessage::BadExpression;
  }();
  if (stop && message != TMessage::None) *stop = at;
  return message;
}

std::string ItemText(const TCodeItem& item) {
  if (item.Code == code::Number) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", item.Value);
    return text;
  }
  if (item.Code == code::Negate) return "NEG";
  if (const TBuiltin* builtin = BuiltinCoded(item.Code)) return std::string(builtin->name);
  return std::string(1, static_cast<char>(item.Code));  // a variable or an operator
}

std::string DumpCode(const TPostfixCode& code, std::string_view separator) {
  std::string dump;
  for (const TCodeItem& item : code) {
    if (item.Code == code::End) break;
    if (!dump.empty()) dump += separator;
    dump += ItemText(item);
  }
  return dump;
}

std::string ZeroVariables(const TPostfixCode& code) {
  std::string letters;
  for (const TCodeItem& item : code) {
    if (item.Code == code::End) break;
    const TVariable* variable = VariableLettered(static_cast<char>(item.Code));
    if (variable && !variable->parameter && letters.find(variable->letter) == std::string::npos)
      letters += variable->letter;
  }
  return letters;
}

}  // namespace formula
