#pragma once
// `tessaline render`: drives the panel and its Start command headless and
// writes the picture and/or a JSON report of the run's figures.

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// `args` are the words after "render". Returns the exit status: 0 when the
// run ends normally, 1 at a message or fault, 2 for a usage error. With
// `showProgress` (stderr is a terminal) a turntable counts its frames on
// `err`, on one line.
int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     bool showProgress = false);

}  // namespace cli
