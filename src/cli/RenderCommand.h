// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tessaline render`: drives the panel and its Start command headless and
// writes the picture and/or a JSON report of the run's figures.

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// `args` are the words after "render". Returns the exit status: 0 when the
// run ends normally, 1 at a message or fault, 2 for a usage error. A
// turntable shows its progress on `err`: a bar when `terminal` (stderr is a
// terminal), else a percentage line at most once a second.
int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     bool terminal = false);

}  // namespace cli
