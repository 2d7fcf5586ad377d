// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tessaline eval FORMULA [--r VALUE] [--s VALUE] [--code]`: compiles one
// formula and prints its value for the given r and s, or its compiled code.

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// `args` are the words after "eval". Returns the exit status: 0 on success,
// 1 when the formula fails (its message on `err`), 2 on a usage error.
int RunEvalCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cli
