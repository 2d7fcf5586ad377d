// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a formula in common notation. The reader must end with
// a translation or a refusal whose place lies within the text; a
// translation must compile into code that runs to one value; a formula the
// formula language reads must come back as typed; a constant expression's
// value must be computed or refused. The same bytes read as declarations
// give names or a refusal within the text, and each name declared reads
// as a formula that runs. Anything else aborts.

#include <cstdint>
#include <string>
#include <string_view>

#include "Endings.h"
#include "formula/Formula.h"
#include "notation/Declarations.h"
#include "notation/Notation.h"

namespace {

bool Runs(const std::string& formula) {
  formula::TPostfixCode code;
  return formula::CompileFormula(formula, code) == formula::TMessage::None &&
         formula::WellFormed(code);
}

void CheckDeclarations(std::string_view typed) {
  const auto read = notation::ReadDeclarations(typed);
  if (const auto* refusal = std::get_if<notation::TRefusal>(&read)) {
    fuzzing::Require(!refusal->message.empty() && refusal->position <= typed.size(),
                     "a declaration's refusal says why and where");
    return;
  }
  const notation::TDeclarations& declared = std::get<notation::TDeclarations>(read);
  for (const notation::TDeclared& d : declared) {
    const auto t = notation::Translate(d.name, declared);
    fuzzing::Require(std::holds_alternative<std::string>(t) && Runs(std::get<std::string>(t)),
                     "a declared name reads as a formula that runs");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view typed(reinterpret_cast<const char*>(data), size);
  CheckDeclarations(typed);
  const std::variant<std::string, notation::TRefusal> t = notation::Translate(typed);
  if (const auto* refusal = std::get_if<notation::TRefusal>(&t)) {
    fuzzing::Require(!refusal->message.empty() && refusal->position <= size,
                     "a refusal says why and where");
    return 0;
  }
  const std::string& formula = std::get<std::string>(t);
  fuzzing::Require(Runs(formula), "a translation compiles into code that runs");
  if (notation::SystemReads(typed))
    fuzzing::Require(formula == typed, "the language's own come back");
  (void)notation::ConstantValue(typed);  // a value or a refusal, never a fault
  return 0;
}
