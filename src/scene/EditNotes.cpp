/*
 * Makes the short notes shown for an edit's text. A number field is only tested for being a
 * number; a formula is compiled, and the variables that its code reads but no run sets are listed
 * in a sentence.
 */
#include "scene/EditNotes.h"

#include <cctype>

#include "scene/NumberCheck.h"
#include "formula/Formula.h"

namespace panel {
namespace {

// "x", "x and y", "x, y and z", lower case.
std::string Listed(std::string_view letters) {
  std::string list;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (i > 0) list += i + 1 == letters.size() ? " and " : ", ";
    list += static_cast<char>(std::tolower(static_cast<unsigned char>(letters[i])));
  }
  return list;
}

}  // namespace

std::string AlwaysZeroNote(std::string_view formula) {
  graph3d::TPostfixCode code;
  // A formula that does not compile gets no note here, so an empty result does not mean that the
  // formula is valid.
  if (graph3d::CompileFormula(formula, code) != graph3d::TMessage::None) return "";
  const std::string letters = graph3d::ZeroVariables(code);
  if (letters.empty()) return "";
  return Listed(letters) + (letters.size() == 1 ? " is" : " are") +
         " always 0 here; the parameters are r and s";
}

std::string EditNote(field::Field f, std::string_view text) {
  if (!IsNumberField(f)) return AlwaysZeroNote(text);
  return IsNumber(text) ? "" : "not a number";
}

}  // namespace panel
