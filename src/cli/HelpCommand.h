// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tessaline help formulas`: the help card on formulas.

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// `args` are the words after "help": the topic. Returns the exit status: 0,
// or 2 for a topic there is no card for.
int RunHelpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cli
