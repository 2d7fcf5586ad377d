// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A command's options as typed, read by the parser from the command's rows
// of the option table: each value or flag by its long name.

#include <CLI/CLI.hpp>

#include <map>
#include <optional>
#include <span>
#include <string>

#include "cli/OptionTable.h"

namespace cli {

class TypedOptions {
 public:
  // Adds every row to `app`; an option given twice takes its last value,
  // as --help says.
  TypedOptions(CLI::App& app, std::span<const OptionRow> rows);
  TypedOptions(const TypedOptions&) = delete;
  TypedOptions& operator=(const TypedOptions&) = delete;

  // The text given to a value option, by its long name ("--size").
  std::optional<std::string>& Value(const std::string& name);
  // Whether a flag was given, by its long name ("--info").
  bool& Flag(const std::string& name);

 private:
  std::map<std::string, std::optional<std::string>> values_;
  std::map<std::string, bool> flags_;
};

}  // namespace cli
