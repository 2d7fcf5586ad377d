// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/EditNotes.h"

#include <cctype>

#include "scene/CommonNotation.h"
#include "scene/NumberCheck.h"
#include "formula/Formula.h"
#include "notation/Notation.h"

namespace scene {
namespace {

// "x", "x and y", "x, y and z", in the case given.
std::string Listed(std::string_view letters) {
  std::string list;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // The last letter is tested for first, so two letters are joined by " and " with no comma; a
    // single letter is returned bare and an empty list stays empty.
    if (i > 0) list += i + 1 == letters.size() ? " and " : ", ";
    list += letters[i];
  }
  return list;
}

std::string Lower(std::string letters) {
  // tolower is undefined for a negative char, hence the step through unsigned char.
  for (char& c : letters) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return letters;
}

}  // namespace

std::string AlwaysZeroNote(std::string_view formula, const TParameters& parameters) {
  formula::TPostfixCode code;
  // A formula that does not compile has no variables to report, so it gets no note.
  if (formula::CompileFormula(formula, code) != formula::TMessage::None) return "";
  std::string zero, unset;  // variables no run sets; parameters left at 0
  for (const char letter : formula::ZeroVariables(code)) {
    const int p = ParameterOfLetter(letter);
    // ParameterOfLetter gives -1 for a letter that is no parameter; this test must come first,
    // since p indexes the parameter tables below.
    if (p < 0) zero += letter;
    else if (IsZeroParameter(parameters.texts[p])) unset += kParameterDesigns[p].letter;
  }
  std::string note;
  if (!zero.empty())
    note = Listed(Lower(zero)) + (zero.size() == 1 ? " is" : " are") +
           " always 0 here; the parameters are r and s";
  // Both notes can apply: a formula reading X and K, with K at "0", gives "x is always 0 here; the
  // parameters are r and s; K is 0 here; set it under Parameters".
  if (!unset.empty())
    note += (note.empty() ? "" : "; ") + Listed(unset) +
            (unset.size() == 1 ? " is 0 here; set it under Parameters"
                               : " are 0 here; set them under Parameters");
  return note;
}

std::string EditNote(field::Field f, std::string_view text, bool common,
                     const TParameters& parameters) {
  if (IsNumberField(f))
    return IsNumber(common ? SystemNumber(std::string(text)) : text) ? "" : "not a number";
  if (!common) return AlwaysZeroNote(text, parameters);
  const std::variant<std::string, notation::TRefusal> read =
      notation::Translate(text, DeclaredNames(parameters.names));
  // The position counts from 0 and the message from 1, so a refusal at position 0 reads "at
  // character 1".
  if (const notation::TRefusal* refusal = std::get_if<notation::TRefusal>(&read))
    return "at character " + std::to_string(refusal->position + 1) + ": " + refusal->message;
  // The check runs on the translated formula, because that is what CompileFormula can read.
  return AlwaysZeroNote(std::get<std::string>(read), parameters);
}

std::string RunsAsNote(field::Field f, std::string_view text, bool common,
                       const TParameters& parameters) {
  if (!common) return "";
  if (IsNumberField(f)) {
    const std::string number = SystemNumber(std::string(text));
    // A number that comes out as typed needs no note, and a text that is still no number is left
    // to EditNote's "not a number".
    return number != text && IsNumber(number) ? "reads as " + number : "";
  }
  const std::variant<std::string, notation::TRefusal> read =
      notation::Translate(text, DeclaredNames(parameters.names));
  const std::string* formula = std::get_if<std::string>(&read);
  // A refused text leaves the pointer null and gives an empty note here; EditNote carries the
  // refusal's message.
  return formula && *formula != text ? "runs as " + *formula : "";
}

}  // namespace scene
