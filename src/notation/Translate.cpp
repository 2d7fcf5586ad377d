// SPDX-License-Identifier: GPL-3.0-or-later
// Common notation written out in the formula language, and the value of a
// constant expression in it.

#include <cstdint>

#include "formula/Builtins.h"
#include "formula/Formula.h"
#include "notation/Notation.h"
#include "notation/Reader.h"
#include "numeric/FloatFault.h"

namespace notation {
namespace {

// Compiled code holds at most 255 items; a tree with more nodes cannot be
// run, however it is written. Counts up to the first node beyond them, so
// that functions written with their argument twice cannot blow up.
constexpr int kMaxNodes = 255;

int CountNodes(const TTree& tree, int count) {
  if (!tree || count > kMaxNodes) return count;
  return CountNodes(tree->right, CountNodes(tree->left, count + 1));
}

}  // namespace

bool SystemReads(std::string_view formula) {
  formula::TPostfixCode code;
  return formula::CompileFormula(formula, code) == formula::TMessage::None &&
         formula::WellFormed(code);
}

std::variant<std::string, TRefusal> Rewrite(std::string_view typed,
                                            const std::vector<TDeclared>& declared) {
  std::variant<TTree, TRefusal> tree = ReadCommon(typed, declared);
  if (TRefusal* refusal = std::get_if<TRefusal>(&tree)) return std::move(*refusal);
  if (CountNodes(std::get<TTree>(tree), 0) > kMaxNodes)
    return TRefusal{
        "the formula is too long: written in the formula language it needs more "
        "than 255 steps",
        0};
  std::string written = Write(std::get<TTree>(tree));
  // The compiler's operator stack holds 255 entries too: a formula within
  // the steps may still nest its signs and parentheses too deeply for it.
  formula::TPostfixCode code;
  if (formula::CompileFormula(written, code) != formula::TMessage::None)
    return TRefusal{"the formula is nested too deeply for the formula language", 0};
  return written;
}

std::variant<std::string, TRefusal> Translate(std::string_view typed,
                                              const std::vector<TDeclared>& declared) {
  if (SystemReads(typed)) return std::string(typed);
  return Rewrite(typed, declared);
}

std::variant<double, TRefusal> ConstantValue(std::string_view typed) {
  std::variant<std::string, TRefusal> formula = Translate(typed);
  if (TRefusal* refusal = std::get_if<TRefusal>(&formula)) return std::move(*refusal);
  formula::TPostfixCode code;
  if (formula::CompileFormula(std::get<std::string>(formula), code) != formula::TMessage::None ||
      !formula::WellFormed(code))
    return TRefusal{"this is not a constant expression", 0};
  for (const formula::TCodeItem& item : code)
    if (formula::VariableLettered(static_cast<char>(item.Code)))
      return TRefusal{
          "a number field takes a number or a constant expression such as 2pi or "
          "pi/2, without variables",
          0};
  try {
    const formula::TEvaluation evaluation = formula::EvaluateFormula(code, {});
    if (evaluation.message != formula::TMessage::None)
      return TRefusal{std::string(formula::MessageText(evaluation.message)) + " (" +
                          std::string(formula::MessageGloss(evaluation.message)) + ")",
                      0};
    return evaluation.value;
  } catch (const numeric::FloatFaultError& error) {
    return TRefusal{std::string(error.Text()), 0};
  }
}

}  // namespace notation
