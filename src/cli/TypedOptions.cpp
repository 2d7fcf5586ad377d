// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TypedOptions.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace cli {

// Binds each table row to a map entry under its long name, as a flag or a value option; the parser
// fills the entries, and Value and Flag look them up afterwards. The parser keeps references to
// the entries, which stay valid as later rows are added because std::map never moves its elements.
TypedOptions::TypedOptions(CLI::App& app, std::span<const OptionRow> rows) {
  for (const OptionRow& row : rows) {
    const std::string name = LongName(row);
    CLI::Option* option =
        row.valueName.empty()
            ? app.add_flag(row.names, flags_[name], row.help)
            : app.add_option(row.names, values_[name], row.help)->type_name(row.valueName);
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    if (row.onlyOffered) {
      std::istringstream words(row.offered);
      std::vector<std::string> offered;
      for (std::string word; words >> word;) offered.push_back(word);
      // Without a description: the help shows the value's name alone.
      option->check(CLI::IsMember(offered).description(""));
    }
  }
  app.footer(kLastWins);
}

std::optional<std::string>& TypedOptions::Value(const std::string& name) {
  // Looked up with find, since operator[] would silently create an entry for a misspelled name.
  const auto found = values_.find(name);
  if (found == values_.end()) throw std::logic_error("no value option " + name);
  return found->second;
}

bool& TypedOptions::Flag(const std::string& name) {
  const auto found = flags_.find(name);
  if (found == flags_.end()) throw std::logic_error("no flag " + name);
  return found->second;
}

}  // namespace cli
