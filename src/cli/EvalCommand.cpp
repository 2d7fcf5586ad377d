// The eval command: runs the formula engine headless, without a display.

#include "cli/EvalCommand.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Graph3d_2005/formula/Formula.h"
#include "numeric/FloatFault.h"

namespace cli {
namespace {

constexpr std::string_view kUsage =
    "usage: tessaline eval FORMULA [--r VALUE] [--s VALUE] [--code]\n"
    "       (a FORMULA may begin with \"-\": tessaline eval -R-S --r 1)\n";

struct EvalOptions {
  std::string formula;
  std::string r = "0";
  std::string s = "0";
  bool code = false;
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

// Compiles and evaluates (or dumps) the formula; returns the exit status.
int Evaluate(const EvalOptions& options, double r, double s, std::ostream& out,
             std::ostream& err) {
  graph3d::TPostfixCode code;
  graph3d::TMessage message = graph3d::CompileFormula(options.formula, code);
  double value = 0;
  if (message == graph3d::TMessage::None && !options.code) {
    const graph3d::TEvaluation result = graph3d::EvaluateFormula(code, {.R = r, .S = s});
    value = result.value;
    message = result.message;
  }
  if (message != graph3d::TMessage::None) {
    err << graph3d::MessageText(message) << '\n';
    return 1;
  }
  const std::string text = options.code ? graph3d::DumpCode(code, "\n") : ValueText(value);
  if (!text.empty()) out << text << '\n';  // code with no items prints no line
  return 0;
}

// A formula may begin with a minus sign ("-r*s"), which the option parser
// would take for an option: such a word is moved behind "--". Words that
// begin with "--" stay options, and the word after --r or --s is their value.
std::vector<std::string> FormulaBehindDoubleDash(const std::vector<std::string>& args) {
  std::vector<std::string> words, formula;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--") return args;  // the user has placed it already
    if (word.size() > 1 && word[0] == '-' && word[1] != '-' && word != "-h" &&
        formula.empty()) {
      formula.push_back(word);
      continue;
    }
    words.push_back(word);
    if ((word == "--r" || word == "--s") && i + 1 < args.size()) words.push_back(args[++i]);
  }
  if (!formula.empty()) {
    words.push_back("--");
    words.push_back(formula.front());
  }
  return words;
}

int UsageError(std::string_view problem, std::ostream& err) {
  err << "tessaline eval: " << problem << '\n' << kUsage;
  return 2;
}

}  // namespace

int RunEvalCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  EvalOptions options;
  CLI::App app{"Prints the value of a formula for the given r and s.", "tessaline eval"};
  app.add_option("FORMULA", options.formula, "the formula, e.g. sin(r)*(4+2*cos(s))")->required();
  app.add_option("--r", options.r, "value of the variable R (default 0)")->type_name("VALUE");
  app.add_option("--s", options.s, "value of the variable S (default 0)")->type_name("VALUE");
  app.add_flag("--code", options.code, "print the compiled code, one item a line");
  try {
    const std::vector<std::string> words = FormulaBehindDoubleDash(args);
    app.parse(std::vector<std::string>(words.rbegin(), words.rend()));  // CLI11 reads it reversed
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    return UsageError(error.what(), err);
  }
  const std::optional<double> r = ReadValue(options.r), s = ReadValue(options.s);
  if (!r) return UsageError("--r needs a number, not \"" + options.r + "\"", err);
  if (!s) return UsageError("--s needs a number, not \"" + options.s + "\"", err);
  try {
    return Evaluate(options, *r, *s, out, err);
  } catch (const numeric::FloatFaultError& fault) {
    err << fault.Text() << '\n';
    return 1;
  }
}

}  // namespace cli
