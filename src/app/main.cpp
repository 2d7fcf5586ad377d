// SPDX-License-Identifier: GPL-3.0-or-later
// tessaline: with no arguments, the desktop program with its two windows;
// `tessaline render ...` and `tessaline eval ...` work headless.

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "cli/EvalCommand.h"
#include "cli/HelpCommand.h"
#include "cli/PresetsCommand.h"
#include "cli/RenderCommand.h"
#include "terminal/ShownText.h"
#include "app/DesktopLoader.h"
#include "about/Notice.h"

namespace {

constexpr const char* kUsage =
    "usage: tessaline [SCENE]          open the control panel and the view window, with\n"
    "                                  a scene file (.tess) or a Tessaline PNG painted\n"
    "       tessaline render [OPTIONS] paint a surface headless (see render --help)\n"
    "       tessaline eval FORMULA     evaluate a formula (see eval --help)\n"
    "       tessaline presets          list the gallery's surfaces (render --preset NAME)\n"
    "       tessaline help formulas    the formula language and common notation\n"
    "       tessaline --version        print the program's version\n"
    "       tessaline -h, --help       print this usage\n";

using Command = int (*)(const std::vector<std::string>& args);

// The commands by name.
constexpr struct {
  const char* name;
  Command run;
} kCommands[] = {
    {"render",
     [](const std::vector<std::string>& args) {
       return cli::RunRenderCommand(args, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
     }},
    {"eval", [](const std::vector<std::string>& args) {
       return cli::RunEvalCommand(args, std::cout, std::cerr);
     }},
    {"presets", [](const std::vector<std::string>& args) {
       return cli::RunPresetsCommand(args, std::cout, std::cerr);
     }},
    {"help", [](const std::vector<std::string>& args) {
       return cli::RunHelpCommand(args, std::cout, std::cerr);
     }},
};

// Whether the one word after the program's name is a scene for the desktop
// program rather than a mistyped command: a file that is there, or a name
// that ends as a scene's or a picture's.
bool IsSceneWord(const std::string& word) {
  if (word.empty() || word[0] == '-') return false;
  for (const auto& command : kCommands)
    if (word == command.name) return false;
  std::string lower = word;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return access(word.c_str(), F_OK) == 0 || lower.ends_with(".tess") || lower.ends_with(".png");
}

int RunCommand(const std::string& command, const std::vector<std::string>& args) {
  for (const auto& known : kCommands)
    if (command == known.name) return known.run(args);
  if ((command == "--help" || command == "-h") && args.empty()) {
    std::cout << kUsage;
    return 0;
  }
  if (command == "--version" && args.empty()) {
    std::cout << about::VersionLine() << "\n" << about::LicenceNotice();
    return 0;
  }
  std::cerr << "tessaline: unknown command \"" << terminal::Shown(command) << "\"\n" << kUsage;
  return 2;
}

// Output that did not reach stdout (a full disk, a closed pipe) makes the
// run a failure: whoever reads it would get less than was printed.
int CheckedStdout(int status) {
  if (std::cout) {  // else errno still tells why the write that failed did
    errno = 0;
    std::cout.flush();
  }
  if (std::cout && std::fflush(stdout) == 0) return status;
  const int error = errno;
  std::cerr << "tessaline: cannot write to stdout: "
            << (error ? std::strerror(error) : "write error") << "\n";
  return 1;
}

// The C++ runtime and the command-line parser's option tables allocate
// before main, where memory that cannot be had aborts the program
// ("terminate called"). So an address space too small even for them is
// told apart before any of them runs: a block some times larger than all
// they take cannot be had either.
__attribute__((constructor(101))) void EndWithoutRoomToStart() {
  constexpr std::size_t kRoom = std::size_t{256} << 10;
  void* room = std::malloc(kRoom);
  std::free(room);
  if (room) return;
  std::fputs("tessaline: out of memory\n", stderr);
  _exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 1 || (argc == 2 && IsSceneWord(argv[1]))) return app::RunDesktop(argc, argv);
    // A closed pipe and an exceeded file-size limit are then write errors
    // (EPIPE, EFBIG) reported like any other, instead of a silent end of
    // the program.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const int status = RunCommand(argv[1], std::vector<std::string>(argv + 2, argv + argc));
    return CheckedStdout(status);
  } catch (const std::bad_alloc&) {
    std::fputs("tessaline: out of memory\n", stderr);
    return 1;
  } catch (const std::system_error& error) {  // such as no thread to be had
    std::fprintf(stderr, "tessaline: the system refused: %s\n", error.what());
    return 1;
  }
}
