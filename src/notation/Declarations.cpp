// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation/Declarations.h"

#include <cctype>

#include "notation/Names.h"

namespace notation {
namespace {

// Turns a text of declarations into a list of names, each with a value and a range.
// ReadDeclarations cuts the text at semicolons and line breaks and hands each trimmed piece to
// ReadOne, which splits it, checks the name against the table of known names and has the three
// numbers computed as constant expressions. The first refusal ends the reading; ReadOne does not
// know where its piece stands, so ReadDeclarations fills in the position.
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
// The literal is split before the last 2 because a hex escape takes in all hex digits after it:
// \xA6 and 2 together would be read as one escape.
constexpr std::string_view kForm =
    "a declaration is NAME = VALUE in FROM\xE2\x80\xA6TO, as a = 1 in 0\xE2\x80\xA6"
    "2";

// The result views the same bytes as the argument; ReadDeclarations relies on this when it
// subtracts data pointers to find a position.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Letters only, so a1 and a_b are refused, as is an empty name.
bool IsName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return true;
}

// Why a name cannot be declared, or empty when it can.
std::string Clash(const std::string& name) {
  const std::string shown = "\"" + name + "\"";
  const TName* known = FindName(name);
  if (!known) return "";
  switch (known->kind) {
    case TName::Kind::Function:
    case TName::Kind::TwoFunction:
    case TName::Kind::Refused:
      return shown + " is a function; a parameter needs a name of its own";
    case TName::Kind::Constant:
      return shown + " is a constant; a parameter needs a name of its own";
    case TName::Kind::Variable:
      break;
  }
  // The table maps u to r and v to s, so the letter covers those names too.
  const char letter = known->meaning[0];
  if (letter == 'r' || letter == 's') return shown + " is a parameter of the surface";
  if (letter == 'x' || letter == 'y' || letter == 'z')
    return shown + " is a variable of the formula language, always 0";
  return shown + " is the parameter " + std::string(1, char(std::toupper(letter))) +
         "; set it under Parameters";
}

// A constant expression's value, or why it has none, for `what`.
std::variant<double, std::string> Value(std::string_view text, const std::string& what) {
  // Only the message is passed on: the refusal's position counts from the start of this
  // expression, not of the whole text.
  std::variant<double, TRefusal> value = ConstantValue(Trimmed(text));
  if (const TRefusal* refusal = std::get_if<TRefusal>(&value))
    return what + ": " + refusal->message;
  return std::get<double>(value);
}

// One declaration, its text trimmed; a refusal's position is left at 0.
std::variant<TDeclared, TRefusal> ReadOne(std::string_view text) {
  const auto refuse = [](std::string message) { return TRefusal{std::move(message), 0}; };
  // The blanks around "in" are part of the search, so letters inside a word such as sin do not
  // match.
  const std::size_t equals = text.find('='), in = text.find(" in ");
  if (equals == std::string_view::npos || in == std::string_view::npos || in < equals)
    return refuse(std::string(kForm) + ", not \"" + std::string(text) + "\"");
  TDeclared declared{Lower(Trimmed(text.substr(0, equals)))};
  if (!IsName(declared.name))
    return refuse(std::string(1, '"').append(Trimmed(text.substr(0, equals))) +
                  "\": a parameter's name is made of letters only");
  if (const std::string clash = Clash(declared.name); !clash.empty()) return refuse(clash);
  const std::string_view range = Trimmed(text.substr(in + 4));
  // Two dots in a row are needed, so a decimal point does not split the range: 0.5..1.5 is cut at
  // index 3 into 0.5 and 1.5.
  std::size_t dots = range.find(kEllipsis), width = kEllipsis.size();
  if (dots == std::string_view::npos) {
    dots = range.find("..");
    width = 2;
  }
  if (dots == std::string_view::npos)
    return refuse(std::string(kForm) + ", not \"" + std::string(text) + "\"");
  const auto value =
      Value(text.substr(equals + 1, in - equals - 1), "the value of " + declared.name);
  const auto from = Value(range.substr(0, dots), "the range of " + declared.name);
  const auto to = Value(range.substr(dots + width), "the range of " + declared.name);
  // All three must hold numbers before std::get<double> below, which would throw on a message.
  for (const auto* read : {&value, &from, &to})
    if (const std::string* why = std::get_if<std::string>(read)) return refuse(*why);
  declared.value = std::get<double>(value);
  declared.from = std::get<double>(from);
  declared.to = std::get<double>(to);
  const std::string ends = std::string(Trimmed(range.substr(0, dots))) + std::string(kEllipsis) +
                           std::string(Trimmed(range.substr(dots + width)));
  // Equal ends are refused too, since the range would hold a single value.
  if (!(declared.from < declared.to))
    return refuse("the range of " + declared.name + ", " + ends + ", must go up");
  if (declared.value < declared.from || declared.value > declared.to)
    return refuse(declared.name + " = " +
                  std::string(Trimmed(text.substr(equals + 1, in - equals - 1))) +
                  " lies outside its range " + ends);
  return declared;
}

}  // namespace

std::variant<TDeclarations, TRefusal> ReadDeclarations(std::string_view text) {
  TDeclarations declarations;
  std::size_t start = 0;
  // With <= a separator at the very end leads to one more, empty piece, which is skipped; an empty
  // text gives an empty list.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(";\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(start, end - start);
    const std::string_view trimmed = Trimmed(piece);
    if (!trimmed.empty()) {
      // In "a = 1 in 0..2; b = 0.2 in 0..1" the second piece starts at 14 with a blank, so its
      // position is 15.
      const std::size_t at = start + static_cast<std::size_t>(trimmed.data() - piece.data());
      std::variant<TDeclared, TRefusal> one = ReadOne(trimmed);
      if (TRefusal* refusal = std::get_if<TRefusal>(&one)) {
        refusal->position = at;
        return std::move(*refusal);
      }
      TDeclared& declared = std::get<TDeclared>(one);
      // Names are in lower case by now, so A and a count as the same.
      if (FindDeclared(declarations, declared.name))
        return TRefusal{"\"" + declared.name + "\" is declared twice", at};
      declarations.push_back(std::move(declared));
    }
    start = end + 1;
  }
  return declarations;
}

// The pointer leads into the list and holds only until the list changes.
const TDeclared* FindDeclared(const TDeclarations& declared, std::string_view name) {
  for (const TDeclared& d : declared)
    if (d.name == name) return &d;
  return nullptr;
}

}  // namespace notation
