// SPDX-License-Identifier: GPL-3.0-or-later
// The eval command: runs the formula engine headless, without a display.

#include "cli/EvalCommand.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "formula/Formula.h"
#include "notation/Notation.h"
#include "scene/DrawOptions.h"
#include "messages/Advice.h"
#include "messages/Caret.h"
#include "cli/CommandWords.h"
#include "cli/OptionTable.h"
#include "cli/TypedOptions.h"
#include "terminal/ShownText.h"
#include "numeric/FloatFault.h"

namespace cli {

using terminal::Shown;
namespace {

constexpr std::string_view kUsage =
    "usage: tessaline eval FORMULA [--r VALUE] [--s VALUE] [--code] [--notation common|system]\n"
    "       (a FORMULA may begin with \"-\": tessaline eval -R-S --r 1)\n";

struct EvalRequest {
  std::string formula;
  std::string r, s;
  bool code = false;
  std::string notation = "system";
};

// An ordinary decimal number as the nearest Double; nothing when the text
// is not one.
std::optional<double> ReadValue(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || stop != end || error != std::errc() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string ValueText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The message, then a line on where it arose in English words, and for a
// compiling stop the formula with a caret under the place.
int Refuse(formula::TMessage message, const std::string& where, std::ostream& err) {
  err << formula::MessageText(message) << '\n'
      << (where.empty() ? "" : where + ": ") << formula::MessageGloss(message) << '\n';
  return 1;
}

// Advice on a refused formula, on a line of its own under the caret.
void Advise(const std::string& advice, std::ostream& err) {
  if (!advice.empty()) err << "  " << Shown(advice) << '\n';
}

// Compiles and evaluates (or dumps) the formula; returns the exit status.
int Evaluate(const EvalRequest& options, double r, double s, std::ostream& out,
             std::ostream& err) {
  using formula::TMessage;
  const auto refuse = [&err](TMessage message) { return Refuse(message, "", err); };
  formula::TPostfixCode code;
  std::size_t stop = 0;
  if (const TMessage message = formula::CompileFormula(options.formula, code, &stop);
      message != TMessage::None) {
    const std::size_t character = messages::CharacterCount(options.formula, stop);
    Refuse(message, "at character " + std::to_string(character + 1), err);
    err << messages::CaretLines(options.formula, stop, "  ") << '\n';
    Advise(messages::FormulaAdvice(options.formula, message, stop, false), err);
    return 1;
  }
  // Code the evaluator refuses for every r and s: what is incomplete in it.
  const auto incomplete = [&] {
    refuse(TMessage::MalformedExpression);
    Advise(messages::FormulaAdvice(options.formula, TMessage::MalformedExpression, std::nullopt,
                                   false),
           err);
    return 1;
  };
  if (options.code) {
    const std::string text = formula::DumpCode(code, "\n");
    if (!text.empty()) out << text << '\n';  // code with no items prints no line
    // Code the evaluator refuses for every r and s is shown, then refused.
    return formula::WellFormed(code) ? 0 : incomplete();
  }
  const formula::TEvaluation result = formula::EvaluateFormula(code, {.R = r, .S = s});
  if (result.message != TMessage::None && result.message != TMessage::MalformedExpression)
    return Refuse(result.message, "at r = " + options.r + ", s = " + options.s, err);
  if (result.message != TMessage::None) return incomplete();
  out << ValueText(result.value) << '\n';
  return 0;
}

int UsageError(std::string_view problem, std::ostream& err) {
  err << "tessaline eval: " << Shown(problem) << '\n' << kUsage;
  return 2;
}

}  // namespace

int RunEvalCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Prints the value of a formula for the given r and s.", "tessaline eval"};
  std::string formula;
  app.add_option("FORMULA", formula, "the formula, e.g. sin(r)*(4+2*cos(s))")->required();
  TypedOptions typed(app, EvalOptions());
  WordRules rules = WordRulesOf(EvalOptions());
  rules.dashedPositional = true;  // a formula may begin with a minus sign
  rules.positionals = 1;
  const CommandWords words = ReadCommandWords(args, rules);
  if (!words.problem.empty()) return UsageError(words.problem, err);
  try {
    app.parse(std::vector<std::string>(words.words.rbegin(), words.words.rend()));  // reversed
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    return UsageError(error.what(), err);
  }
  EvalRequest options{formula, typed.Value("--r").value_or("0"), typed.Value("--s").value_or("0"),
                      typed.Flag("--code"),
                      typed.Value("--notation").value_or(scene::kSystemNotation)};
  const std::optional<double> r = ReadValue(options.r), s = ReadValue(options.s);
  if (!r) return UsageError("--r needs a number, not \"" + options.r + "\"", err);
  if (!s) return UsageError("--s needs a number, not \"" + options.s + "\"", err);
  if (options.notation == scene::kCommonNotation) {
    // The formula runs as its translation; one common notation cannot read
    // is refused with the reader's words and place.
    const std::variant<std::string, notation::TRefusal> translated =
        notation::Translate(options.formula);
    if (const auto* refusal = std::get_if<notation::TRefusal>(&translated)) {
      const std::size_t character = messages::CharacterCount(options.formula, refusal->position);
      err << "in common notation, at character " << character + 1 << ": "
          << Shown(refusal->message) << '\n'
          << messages::CaretLines(Shown(options.formula), character, "  ") << '\n';
      return 1;
    }
    options.formula = std::get<std::string>(translated);
  }
  try {
    return Evaluate(options, *r, *s, out, err);
  } catch (const numeric::FloatFaultError& fault) {
    err << fault.Text() << '\n';
    return 1;
  }
}

}  // namespace cli
