// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tessaline presets`: lists the gallery, one "name  description" a line.

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// `args` are the words after "presets": none. Returns the exit status: 0,
// or 2 for a usage error.
int RunPresetsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cli
