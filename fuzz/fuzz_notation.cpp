// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a formula in common notation. The reader must end with
// a translation or a refusal whose place lies within the text; a
// translation must compile into code that runs to one value; a formula the
// formula language reads must come back as typed; a constant expression's
// value must be computed or refused. Anything else aborts.

#include <cstdint>
#include <string>
#include <string_view>

#include "Endings.h"
#include "formula/Formula.h"
#include "notation/Notation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view typed(reinterpret_cast<const char*>(data), size);
  const std::variant<std::string, notation::TRefusal> t = notation::Translate(typed);
  if (const auto* refusal = std::get_if<notation::TRefusal>(&t)) {
    fuzzing::Require(!refusal->message.empty() && refusal->position <= size,
                     "a refusal says why and where");
    return 0;
  }
  const std::string& formula = std::get<std::string>(t);
  formula::TPostfixCode code;
  fuzzing::Require(formula::CompileFormula(formula, code) == formula::TMessage::None &&
                       formula::WellFormed(code),
                   "a translation compiles into code that runs");
  if (notation::SystemReads(typed))
    fuzzing::Require(formula == typed, "the language's own come back");
  (void)notation::ConstantValue(typed);  // a value or a refusal, never a fault
  return 0;
}
