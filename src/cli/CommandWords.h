// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a command's words strictly before the option parser sees them, so
// that no option takes the next option for its value and every mistake is
// named in the order the words were given.

#include <string>
#include <vector>

namespace cli {

struct WordRules {
  std::vector<std::string> valueOptions;  // "--alfa", ...: each takes one value
  std::vector<std::string> flags;         // "--info", "-h", ...: take none
  std::string shortOutput;                // "-o" for "--output", or empty
  // Whether a word that begins with a single "-" and names no option is a
  // positional word (a formula such as "-r*s") rather than a mistake.
  bool dashedPositional = false;
  std::size_t positionals = 0;  // how many positional words are allowed
};

struct CommandWords {
  // For the option parser: each value option as "--name=value" (or as
  // "--name" "" for an empty value), the flags, then "--" and the
  // positional words.
  std::vector<std::string> words;
  std::string problem;  // the first mistake, empty when there is none
};

// A value may begin with a single "-" ("-5", "-r*s", "-" alone); a word
// that names an option, or begins with "--", is never taken as a value.
// "-o=FILE" and "--output=FILE" are "-o FILE".
CommandWords ReadCommandWords(const std::vector<std::string>& args, const WordRules& rules);

}  // namespace cli
