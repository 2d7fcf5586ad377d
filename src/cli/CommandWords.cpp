// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandWords.h"

#include <algorithm>

namespace cli {
namespace {

// An exact, case-sensitive match: a shortened option name is not found here, so it ends up refused
// as an unknown option.
bool Contains(const std::vector<std::string>& list, const std::string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// The long name of a value option written as `name`, or empty.
std::string ValueOption(const std::string& name, const WordRules& rules) {
  // The emptiness test matters for a command without a short output name: a next word such as "=5"
  // has an empty name before its "=", which would otherwise equal the empty shortOutput and count
  // as an option.
  if (!rules.shortOutput.empty() && name == rules.shortOutput) return "--output";
  return Contains(rules.valueOptions, name) ? name : "";
}

bool NamesAnOption(const std::string& word, const WordRules& rules) {
  // Without an "=" find gives npos and substr keeps the whole word. Flags are compared with the
  // whole word below, since they take no value, while "-o=x" is recognised by its name "-o".
  const std::string name = word.substr(0, word.find('='));
  return word.rfind("--", 0) == 0 || Contains(rules.flags, word) ||
         !ValueOption(name, rules).empty();
}

std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

}  // namespace

// Each value option is rewritten under its long name and joined to its value, so "-o" "a.png"
// becomes "--output=a.png". Positional words are held back and appended last, behind a "--".
CommandWords ReadCommandWords(const std::vector<std::string>& args, const WordRules& rules) {
  CommandWords read;
  std::vector<std::string> positional;
  // Captures by reference and returns a copy of `read`, so the words gathered before the mistake
  // are still in it: a caller must look at `problem` before using `words`.
  const auto fail = [&](const std::string& problem) {
    read.problem = problem;
    return read;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--") {  // everything after it is positional
      // The rest is taken without counting; the check after the loop finds any surplus.
      positional.insert(positional.end(), args.begin() + i + 1, args.end());
      break;
    }
    const auto equals = word.find('=');
    const std::string name = word.substr(0, equals);
    // A "-" alone fails the size test, so it is never an option here and can stand as a positional
    // word.
    const std::string option = word.size() > 1 && word[0] == '-' ? ValueOption(name, rules) : "";
    if (!option.empty()) {
      std::string value;
      if (equals != std::string::npos) {
        // Only the first "=" separates, so "--name=a=b" gives the value "a=b".
        value = word.substr(equals + 1);
      } else if (i + 1 == args.size()) {
        return fail(name + " needs a value");
      } else if (NamesAnOption(args[i + 1], rules)) {
        return fail(name + " needs a value, not the option " + Quoted(args[i + 1]));
      } else {
        // Advancing `i` consumes the value, so that the loop does not read it again as a word of
        // its own.
        value = args[++i];
      }
      // The parser reads "--name=" as a missing value; the pair keeps it empty.
      if (value.empty()) {
        read.words.push_back(option);
        read.words.emplace_back();
      } else {
        read.words.push_back(option + "=" + value);
      }
    } else if (Contains(rules.flags, word)) {
      read.words.push_back(word);
    } else if (word.size() > 1 && word[0] == '-' &&
               (word[1] == '-' || !rules.dashedPositional)) {
      return fail("unknown option " + Quoted(word));
    } else if (positional.size() < rules.positionals) {
      positional.push_back(word);
    } else {
      return fail("unexpected word " + Quoted(word));
    }
  }
  // Only words after "--" can exceed the limit here, as the loop refuses the others one by one.
  // The first surplus word has the index `positionals`.
  if (positional.size() > rules.positionals)
    return fail("unexpected word " + Quoted(positional[rules.positionals]));
  // Keeps the parser from reading a positional word such as "-r*s" as an option.
  if (!positional.empty()) read.words.push_back("--");
  read.words.insert(read.words.end(), positional.begin(), positional.end());
  return read;
}

}  // namespace cli
