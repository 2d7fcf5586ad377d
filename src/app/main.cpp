// tessaline: with no arguments, the desktop program with its two windows;
// `tessaline render ...` and `tessaline eval ...` work headless.

#include <iostream>
#include <string>
#include <vector>

#include "cli/EvalCommand.h"
#include "cli/RenderCommand.h"
#include "app/DesktopLoader.h"

namespace {

constexpr const char* kUsage =
    "usage: tessaline                  open the control panel and the view window\n"
    "       tessaline render [OPTIONS] paint a surface headless (see render --help)\n"
    "       tessaline eval FORMULA     evaluate a formula (see eval --help)\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return app::RunDesktop(argc, argv);
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "render") return cli::RunRenderCommand(args, std::cout, std::cerr);
  if (command == "eval") return cli::RunEvalCommand(args, std::cout, std::cerr);
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  std::cerr << "tessaline: unknown command '" << command << "'\n" << kUsage;
  return 2;
}
