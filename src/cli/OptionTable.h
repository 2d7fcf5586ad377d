// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands' options, one row each. The parser, `--help`, the manual
// page and the shells' completions are all made from these rows, so that
// they cannot disagree: a new option is a new row, read by its long name.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/CommandWords.h"

namespace cli {

// What a shell offers for an option's value.
enum class Offer {
  Nothing,  // a text to type
  Words,    // one of `offered`'s words
  Files,    // folders and the files with one of `offered`'s endings
};

struct OptionRow {
  std::string names;      // as the parser takes them: "-o,--output"
  std::string valueName;  // "FILE"; empty for a flag
  std::string help;       // one line, the default included
  std::string byDefault;  // the value when not given; empty when there is none
  Offer offer = Offer::Nothing;
  std::string offered;    // "painter exact", or endings: "tess png"
  bool onlyOffered = false;  // whether the parser takes only the offered words
};

// "--output" of "-o,--output".
std::string LongName(const OptionRow& row);

// The rules by which a command's words are read (see CommandWords.h).
WordRules WordRulesOf(std::span<const OptionRow> rows);

// `tessaline render`'s options: the panel's fields, then the command's own.
const std::vector<OptionRow>& RenderOptions();

// `tessaline eval`'s options, after its FORMULA.
const std::vector<OptionRow>& EvalOptions();

// The program's commands and the options each takes after its name.
struct CommandRow {
  std::string name;
  std::string summary;
  std::string positional;  // "FORMULA", or empty
  const std::vector<OptionRow>* options;
};
const std::vector<CommandRow>& Commands();

// What --help says after the options.
inline constexpr const char* kLastWins =
    "An option given more than once takes its last value.";

}  // namespace cli
