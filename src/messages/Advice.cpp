// SPDX-License-Identifier: GPL-3.0-or-later
// Advice on a refused formula. The compiler says where it stopped; the
// character found there, and the name or number it belongs to, tell what
// the user most likely meant.

#include "messages/Advice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <variant>

#include "formula/Builtins.h"
#include "messages/Caret.h"
#include "notation/Names.h"
#include "notation/Notation.h"
#include "scene/CommonNotation.h"

namespace messages {
namespace {

using formula::TMessage;

constexpr std::string_view kOperators = "+-*/^";

// The cast matters: std::isalpha is undefined for a negative char, and the bytes of a non-ASCII
// character are negative where char is signed. Upper and Lower cast for the same reason.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Comma and point both count, so 1,5 is one number and 1.2.3 one run of five characters.
bool IsNumberChar(char c) { return IsDigit(c) || c == '.' || c == ','; }
// '\0' stands for "no character here", as At and RuleAdvice give it at the ends of the text, and
// so is no operator.
bool IsOperator(char c) { return c != '\0' && kOperators.find(c) != kOperators.npos; }

// Past the end this gives '\0', which is no letter, digit or continuation byte, so the scanning
// loops below stop there without a bounds test of their own. An index of 0 - 1 wraps to the
// largest size_t and gives '\0' too; IncompleteAdvice relies on that.
char At(std::string_view text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string Quoted(std::string_view name) { return "`" + std::string(name) + "`"; }

// The signs people paste from pages, and what the formula language writes.
struct TPasted {
  std::string_view sign, written;
};
// SignAdvice compares the bytes at the stop with each sign, so a sign may be several bytes long.
// No sign here begins with another, so their order is free.
constexpr std::array<TPasted, 8> kPasted = {{{"\u03c0", "pi"},
                                             {"\u00b2", "^2"},
                                             {"\u00b3", "^3"},
                                             {"\u2212", "-"},
                                             {"\u00b7", "*"},
                                             {"\u00d7", "*"},
                                             {"\u22c5", "*"},
                                             {"\u2013", "-"}}};

// A letter run the language does not read, its first letter at `start`.
std::string NameAdvice(std::string_view formula, std::size_t start, std::size_t end) {
  // The tests below run from the surest reading to the vaguest, and the first that fits answers: a
  // whole function name, a product of variables, a function run into its argument, a name of
  // common notation, and last an unknown name.
  const std::string name(formula.substr(start, end - start));
  // Readers count characters from 1 while `start` counts bytes from 0: in "²+foo" the name starts
  // at byte 3, two characters come before it, and the text says character 3.
  const std::string at = " at character " + std::to_string(CharacterCount(formula, start) + 1);
  // The built-in functions and variables are looked up in upper case, the names of common notation
  // further down in lower case; the advice keeps the user's own spelling where it quotes the name.
  const std::string upper = Upper(name);
  if (formula::BuiltinNamed(upper))
    return "write the argument of " + Quoted(Lower(name)) + " in parentheses: " + Lower(name) +
           "(r)";
  // Letters that are each a variable: a product without its signs.
  if (name.size() > 1 && std::all_of(upper.begin(), upper.end(), [](char c) {
        return formula::VariableLettered(c) != nullptr;
      })) {
    // Puts a * before each letter but the first, so rs becomes r*s. A single letter never gets
    // here, since it has no product to write out.
    std::string product;
    for (const char c : name) product.append(product.empty() ? "" : "*").append(1, c);
    return "write * between the letters of " + Quoted(name) + ": " + product;
  }
  // sinr: a function's name run into its argument.
  std::string_view longest;
  // The longest match wins, so that where one function's name begins with another's the letters
  // that belong to the longer name are not taken for its argument.
  for (const formula::TBuiltin& builtin : formula::Builtins())
    if (upper.starts_with(builtin.name) && builtin.name.size() > longest.size())
      longest = builtin.name;
  // What follows the function's name must consist of variables alone: sinr gives sin(r), while a
  // word that merely begins like a function goes on to the tests below.
  if (!longest.empty() && std::all_of(upper.begin() + longest.size(), upper.end(), [](char c) {
        return formula::VariableLettered(c) != nullptr;
      }))
    return "write the argument of " + Quoted(Lower(longest)) + " in parentheses: " +
           Lower(longest) + "(" + name.substr(longest.size()) + ")";
  using Kind = notation::TName::Kind;
  // Reached only by names that the language's own functions and variables did not explain, so a
  // name both notations know is never called foreign here.
  if (const notation::TName* known = notation::FindName(Lower(name))) switch (known->kind) {
      case Kind::Function:
      case Kind::TwoFunction:
        return Quoted(name) + " is not a function here; in common notation it is";
      case Kind::Constant:
        return Quoted(name) + " is not a constant here: write exp(1) (common notation reads " +
               name + ")";
      case Kind::Variable:
        return Quoted(name) + " is not a variable here: the parameters are r and s (u and v " +
               "are their names in common notation)";
      case Kind::Refused: return Quoted(name) + " " + std::string(known->meaning);
    }
  return "unknown name " + Quoted(name) + at +
         ": the parameters are r and s (or u and v in common notation)";
}

// A sign that is not part of the formula language, at `stop`.
std::string SignAdvice(std::string_view formula, std::size_t stop) {
  // `stop` must lie inside the formula; SystemAdvice has dealt with a stop at the end before it
  // calls this.
  const char c = formula[stop];
  // These come before the test for bytes from 0x80 up: the pasted signs are such characters
  // themselves and would otherwise get only the general advice.
  for (const TPasted& pasted : kPasted)
    if (formula.substr(stop).starts_with(pasted.sign))
      return "write " + std::string(pasted.written) + " for " + std::string(pasted.sign);
  if (c == ' ' || c == '\t')
    return "a blank is not part of a formula here: remove it (common notation allows blanks)";
  if (c == '!') return "write fa(n) for the factorial n!";
  if (c == '[' || c == ']' || c == '{' || c == '}') return "use ( and ) for grouping";
  if (c == '=' || c == '<' || c == '>')
    return "a formula is one expression in r and s, with no = and no comparisons";
  if (c == '%') return "% is not an operator here; write pi for %pi";
  // Quoting one byte of a longer character would put broken UTF-8 in the message. For é, bytes C3
  // A9, the second gives A9 & C0 = 80 and is taken in, so both bytes are quoted.
  if (static_cast<unsigned char>(c) >= 0x80) {
    // The whole UTF-8 character: its first byte and the continuing ones.
    std::size_t end = stop + 1;
    while ((static_cast<unsigned char>(At(formula, end)) & 0xC0) == 0x80) ++end;
    return Quoted(formula.substr(stop, end - stop)) +
           " is not part of the formula language: type the formula in plain letters, digits "
           "and + - * / ^ ( )";
  }
  return "this sign is not part of a formula: use numbers, r and s, functions such as sin(r), "
         "and + - * / ^ ( )";
}

// The rules of the language's syntax check, by the character they stopped at.
std::string RuleAdvice(std::string_view formula, std::size_t stop) {
  // As in SignAdvice, `stop` must lie inside the formula. An empty answer means that no rule fits,
  // and SystemAdvice then goes on to the signs.
  const char c = formula[stop];
  const char before = stop > 0 ? formula[stop - 1] : '\0';
  // Must precede the tests on two operators in a row, which would call ** a missing value between
  // * and *.
  if (c == '*' && before == '*') return "use ^ for a power (** is read in common notation)";
  if (c == '.') return "a number needs a digit on each side of its point: 0.5, not .5; 5, not 5.";
  // Tested before the missing value below, since + and - are operators too: for r*-s the useful
  // advice is the sign in parentheses, *(-...), not a value between * and -.
  if (IsOperator(before) && (c == '+' || c == '-'))
    return std::string("write a sign after an operator in parentheses: ") + before + "(" + c +
           "...)";
  if (IsOperator(before) && (c == ')' || IsOperator(c)))
    return std::string("a value is missing between ") + before + " and " + c;
  // A ) straight after an operator has been answered above, as in (r+), so this one follows
  // something else.
  if (c == ')') return "this ) has no ( before it";
  return "";
}

// Where evaluated code is not a complete expression: two values side by
// side, an operator without its value, or parentheses that hold nothing.
std::string IncompleteAdvice(std::string_view formula) {
  // The value that ended last: a number, a name or ")".
  std::string last;
  // Splits the text into tokens: a run of number characters, a run of letters, or any other single
  // byte. `end` is always at least i + 1, so the loop moves on.
  for (std::size_t i = 0; i < formula.size();) {
    std::size_t end = i + 1;
    if (IsNumberChar(formula[i]))
      while (IsNumberChar(At(formula, end))) ++end;
    else if (IsLetter(formula[i]))
      while (IsLetter(At(formula, end))) ++end;
    const std::string_view token = formula.substr(i, end - i);
    // A function's name starts a value but does not end one: in sin(r) the ( after sin opens its
    // argument and is no second value.
    const bool function = IsLetter(token[0]) && formula::BuiltinNamed(Upper(token));
    const bool startsValue = IsNumberChar(token[0]) || IsLetter(token[0]) || token == "(";
    // Two values touch: 2r gives "write * between 2 and r", and (r)(s) gives "write * between )
    // and (".
    if (!last.empty() && startsValue)
      return "write * between " + last + " and " + std::string(token);
    // For a ) at the very start i - 1 wraps round, and At answers '\0' rather than reading before
    // the text.
    if (token == ")" && At(formula, i - 1) == '(') return "the parentheses ( ) hold nothing";
    // An operator, a ( or a function's name clears `last`, since a value is expected after each of
    // them.
    last = (IsNumberChar(token[0]) || (IsLetter(token[0]) && !function) || token == ")")
               ? std::string(token)
               : "";
    i = end;
  }
  // Looked at only after the whole text has been walked, so values side by side are reported
  // before an operator left at the end, as in r+.
  if (!formula.empty() && IsOperator(formula.back()))
    return std::string("a value is missing after the last ") + formula.back();
  return "";
}

// The order of the tests carries meaning: each relies on what the ones before it have ruled out.
// An empty answer means there is nothing useful to add to the system's message.
std::string SystemAdvice(std::string_view formula, TMessage message,
                         std::optional<std::size_t> stop) {
  // Comes before the test for a missing stop because this message is explained from the formula
  // alone and needs no position.
  if (message == TMessage::MalformedExpression) return IncompleteAdvice(formula);
  if (!stop) return "";
  // In an empty formula any stop is at or past the end, so this must come before the test for the
  // end.
  if (formula.empty()) return "type a formula in r and s, such as sin(r)*cos(s)";
  // At the end only an unclosed group can be named: sin(r has one ( and no ), so the advice is to
  // close it.
  if (*stop >= formula.size())
    return std::count(formula.begin(), formula.end(), '(') >
                   std::count(formula.begin(), formula.end(), ')')
               ? "a ( is not closed: add ) where its group ends"
               : "";
  // From here on *stop is a valid index into the formula.
  const char c = formula[*stop];
  // The number is read from the stop onwards. 1.2.3 holds two characters that are not digits,
  // hence the advice on points; with one or none the size is blamed.
  if (message == TMessage::BadNumber) {
    std::size_t end = *stop;
    while (IsNumberChar(At(formula, end))) ++end;
    const std::string_view number = formula.substr(*stop, end - *stop);
    return std::count_if(number.begin(), number.end(), [](char d) { return !IsDigit(d); }) > 1
               ? "a number has at most one decimal point or comma"
               : "this number is too large for the formula language";
  }
  // The e of 1e3 is told from a name by standing alone right after a digit; in 2exp the run is
  // longer than one letter and goes to NameAdvice.
  if (IsLetter(c)) {
    // The stop may fall inside a name, so the run is widened both ways to quote the whole of it.
    std::size_t start = *stop, end = *stop;
    while (start > 0 && IsLetter(formula[start - 1])) --start;
    while (IsLetter(At(formula, end))) ++end;
    // 1e-3: an exponent after a number.
    if ((c == 'e' || c == 'E') && end == *stop + 1 && start == *stop && *stop > 0 &&
        IsDigit(formula[*stop - 1]))
      return "write the number as a plain decimal: the formula language has no exponents "
             "(common notation reads them)";
    return NameAdvice(formula, start, end);
  }
  // cos u: a function's name, a blank, its argument.
  if (std::size_t start = *stop; c == ' ' && start > 0 && IsLetter(formula[start - 1])) {
    while (start > 0 && IsLetter(formula[start - 1])) --start;
    // Only a function's name before the blank leads here: cos u is told to write cos(r), while r
    // +s gets SignAdvice's words on blanks.
    if (formula::BuiltinNamed(Upper(formula.substr(start, *stop - start))))
      return NameAdvice(formula, start, *stop);
  }
  // Rules go before signs: SignAdvice would say of a misplaced * or ) that it is not part of a
  // formula, though the language does have it.
  if (const std::string rule = RuleAdvice(formula, *stop); !rule.empty()) return rule;
  // Digits and ( belong to the language and letters have been answered above, so for a digit or (
  // that no rule explains it is better to say nothing.
  if (!IsDigit(c) && c != '(') return SignAdvice(formula, *stop);
  return "";
}

}  // namespace

// Outside common notation `text` is not looked at, and MessageWhere counts on this when it passes
// an empty one for a parameter.
std::string NumberAdvice(std::string_view text, bool common) {
  if (common) {
    const std::variant<double, notation::TRefusal> value = notation::ConstantValue(text);
    // When the common reader does find a value it has no objection to pass on, and the answer
    // stays empty.
    if (const notation::TRefusal* refusal = std::get_if<notation::TRefusal>(&value))
      return "in common notation: " + refusal->message;
    return "";
  }
  return "type a plain number such as 2.5, -0,5 or 1e3";
}

std::string GridAdvice(render::TGridMessage message, scene::field::Field about) {
  using namespace scene::field;
  // Only the upper end and the count of r select the names of r; any other field selects those of
  // s. A message about r must therefore name one of these two edits.
  const bool r = about == EditR2 || about == EditSegmR;
  const std::string from(scene::FieldName(r ? EditR1 : EditS1));
  const std::string to(scene::FieldName(r ? EditR2 : EditS2));
  const std::string count(scene::FieldName(r ? EditSegmR : EditSegmS));
  switch (message) {
    case render::TGridMessage::None: return "";
    case render::TGridMessage::ZeroRange: return "give " + from + " and " + to + " different values";
    case render::TGridMessage::NegativeCount:
      return "a negative count steps down from " + from + ": make " + count + " positive, or " +
             from + " larger than " + to;
    case render::TGridMessage::TooManySegments: return "lower " + count + " until the grid fits";
  }
  // Reached only by a value that is none of the enumerators above.
  return "";
}

// The two notations are advised in different ways: the formula language by guessing from the stop,
// common notation by reading the formula again and passing on the reader's refusal. `message` and
// `stop` serve only the first, `names` only the second.
std::string FormulaAdvice(std::string_view formula, TMessage message,
                          std::optional<std::size_t> stop, bool common,
                          const std::string& names) {
  if (!common) return SystemAdvice(formula, message, stop);
  const std::variant<std::string, notation::TRefusal> read =
      notation::Rewrite(formula, scene::DeclaredNames(names));
  const notation::TRefusal* refusal = std::get_if<notation::TRefusal>(&read);
  // The common reader accepts the formula, so it has no words to add.
  if (!refusal) return "";
  // The refusal's position is a byte offset from 0; the text gives a character counted from 1.
  return "in common notation, at character " +
         std::to_string(CharacterCount(formula, refusal->position) + 1) + ": " + refusal->message;
}

}  // namespace messages
