// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself, run as a user runs it: exit statuses, stdout that
// cannot be written, a file-size limit, no thread to be had, and a desktop
// start that cannot find its platform.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <regex>
#include <fstream>
#include <string>
#include <vector>

#include "support/LimitedProgram.h"
#include "support/ProgressLines.h"
#include "support/TempFolder.h"

namespace {

using testing_support::Exit;
using testing_support::Program;
using testing_support::Ran;

TEST(Program, PrintsItsVersion) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const Ran run = Program({"--version"}, ends[1]);
  close(ends[1]);
  char said[512] = {};
  ASSERT_GE(read(ends[0], said, sizeof said - 1), 0);
  close(ends[0]);
  EXPECT_EQ(Exit(run), 0);
  // The version on a line of its own, for scripts, then the licence.
  EXPECT_EQ(std::string(said).substr(0, 14), "tessaline 0.1\n");
  EXPECT_NE(std::string(said).find("\nLicense GPL-3.0-or-later: GNU GPL version 3 or later"),
            std::string::npos) << said;
}

TEST(Program, AnUnknownCommandIsEchoedWithItsControlCharactersEscaped) {
  const int null = open("/dev/null", O_WRONLY);
  const Ran run = Program({"bo\x1b[2Jgus"}, null);
  close(null);
  EXPECT_EQ(Exit(run), 2);
  EXPECT_EQ(run.err.rfind("tessaline: unknown command \"bo\\x1b[2Jgus\"\n", 0), 0u) << run.err;
}

// The gallery from the program's own command line: every name that
// `presets` lists renders with `render --preset`.
TEST(Program, EveryListedPresetRenders) {
  char listName[] = "/tmp/tessaline_presets_XXXXXX";
  const int listFd = mkstemp(listName);
  ASSERT_GE(listFd, 0);
  EXPECT_EQ(Exit(Program({"presets"}, listFd)), 0);
  close(listFd);
  std::ifstream list(listName);
  std::string name, description;
  int count = 0;
  const int null = open("/dev/null", O_WRONLY);
  while (list >> name && std::getline(list, description)) {
    SCOPED_TRACE(name);
    const Ran run = Program({"render", "--preset", name, "-o", "-"}, null);
    EXPECT_EQ(Exit(run), 0);
    EXPECT_EQ(run.err, "");
    ++count;
  }
  close(null);
  unlink(listName);
  EXPECT_GE(count, 16);
}

// A full disk (/dev/full) or a pipe nobody reads: a message and exit 1.
TEST(Program, StdoutThatCannotBeWrittenIsAFailure) {
  const std::vector<std::string> commands[] = {
      {"eval", "1"}, {"render", "--info"}, {"render", "-o", "-"}, {"--help"}, {"--version"}};
  for (const auto& args : commands) {
    const int full = open("/dev/full", O_WRONLY);
    const Ran toFull = Program(args, full);
    close(full);
    EXPECT_EQ(Exit(toFull), 1) << args[0];
    EXPECT_EQ(toFull.err, "tessaline: cannot write to stdout: No space left on device\n");

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);  // closed before the program writes: EPIPE for sure
    const Ran toClosed = Program(args, ends[1]);
    close(ends[1]);
    EXPECT_EQ(Exit(toClosed), 1) << args[0];
    EXPECT_EQ(toClosed.err, "tessaline: cannot write to stdout: Broken pipe\n");
  }
}

// A picture, and a turntable's GIF that passes the limit while its frames
// are still being painted and written.
TEST(Program, AFileSizeLimitLeavesTheOldPictureAndNoTemporaryFile) {
  const struct {
    const char* file;
    std::vector<std::string> options;
  } cases[] = {{"pic.bmp", {}}, {"spin.gif", {"--turntable", "60", "--size", "400"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    char name[] = "/tmp/tessaline_limit_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::filesystem::path folder = name, old = folder / c.file;
    std::ofstream(old) << "old picture";
    std::vector<std::string> args = {"render", "-o", old.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const int null = open("/dev/null", O_WRONLY);
    const Ran run = Program(args, null, {}, 100000);
    close(null);
    std::ifstream file(old);
    const std::string kept((std::istreambuf_iterator<char>(file)), {});
    const auto entries = std::distance(std::filesystem::directory_iterator(folder), {});
    std::filesystem::remove_all(folder);
    EXPECT_EQ(Exit(run), 1);
    EXPECT_EQ(testing_support::WithoutProgress(run.err),
              "tessaline: cannot write " + old.string() + ": File too large\n");
    EXPECT_EQ(kept, "old picture");
    EXPECT_EQ(entries, 1);
  }
}

// A picture sent to stdout redirected into a file passes the limit: the
// same message as for a named file, not an end by SIGXFSZ.
TEST(Program, AFileSizeLimitOnStdoutIsAMessage) {
  const testing_support::TempFolder folder;
  const std::string path = (folder / "out.png").string();
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  const Ran run = Program({"render", "-o", "-"}, file, {}, 10000);
  close(file);
  ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
  EXPECT_EQ(Exit(run), 1);
  EXPECT_EQ(run.err, "tessaline: cannot write to stdout: File too large\n");
}

// Whether the process has a file open in `folder`, as /proc shows it.
bool HasFileOpenIn(pid_t pid, const std::string& folder) {
  std::error_code error;
  for (const auto& fd :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    const auto target = std::filesystem::read_symlink(fd.path(), error);
    if (!error && target.string().rfind(folder + "/", 0) == 0) return true;
  }
  return false;
}

// A signal that ends the program while it writes a large picture, or a
// turntable's GIF whose frames are written as they are painted, leaves the
// old file and nothing beside it: even SIGKILL, since the new file has no
// name until it is complete.
TEST(Program, ASignalDuringTheWriteLeavesTheOldPictureAndNoTemporaryFile) {
  const struct {
    const char* file;
    const char *option, *value;
  } cases[] = {{"pic.bmp", "--size", "4096"}, {"spin.gif", "--turntable", "300"}};
  for (const auto& c : cases) {
    for (const int signal : {SIGUSR1, SIGALRM, SIGKILL}) {
      SCOPED_TRACE(std::string(c.file) + " " + strsignal(signal));
      char name[] = "/tmp/tessaline_signal_XXXXXX";
      ASSERT_NE(mkdtemp(name), nullptr);
      const std::filesystem::path folder = name, old = folder / c.file;
      std::ofstream(old) << "old picture";
      const pid_t child = fork();
      if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(TESSALINE_PROGRAM, TESSALINE_PROGRAM, "render", c.option, c.value, "-o", old.c_str(),
              nullptr);
        _exit(127);
      }
      // Sent once the picture is being written, or after 60 s at the latest.
      int status = 0;
      bool sent = false, ended = false;
      for (int wait = 0; wait < 300000 && !sent && !ended; ++wait) {
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended && HasFileOpenIn(child, folder.string())) sent = kill(child, signal) == 0;
        usleep(200);
      }
      if (!ended) {
        if (!sent) kill(child, SIGKILL);
        waitpid(child, &status, 0);
      }
      std::ifstream file(old);
      const std::string kept((std::istreambuf_iterator<char>(file)), {});
      const auto entries = std::distance(std::filesystem::directory_iterator(folder), {});
      std::filesystem::remove_all(folder);
      EXPECT_TRUE(sent) << "the program was never seen writing";
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
      EXPECT_EQ(kept, "old picture");
      EXPECT_EQ(entries, 1);
    }
  }
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Every picture, GIF and figure is the same byte for byte for any number of
// threads: fewer than the processors, more than them, and one. The Dini
// surface (x = cos r sin s, y = sin r sin s, z = cos s + ln tan(s/2) + 0.2 r;
// https://en.wikipedia.org/wiki/Dini%27s_surface) runs into the logarithm's
// message past s = pi, where it leaves holes, and with sqrt(12 - r) in y
// into a message that stops the run in its last rows.
TEST(Program, AnyNumberOfThreadsGivesTheSameFiles) {
  char name[] = "/tmp/tessaline_threads_XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::filesystem::path folder = name;
  const std::vector<std::string> dini = {"--x", "cos(r)*sin(s)", "--z",
                                         "cos(s)+ln(tan(s/2))+0.2*r", "--r1", "0", "--r2", "12.4",
                                         "--segm-r", "300", "--segm-s", "90"};
  const auto with = [](std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // What each run writes: the file (none for a run a message stops) and,
  // but for the turntable, the figures.
  const struct {
    std::string what, file;
    std::vector<std::string> args;
    bool writes;
  } cases[] = {
      {"the largest grid", "t.png", {"--segm-r", "498", "--segm-s", "98", "--info"}, true},
      {"the default surface, large and smoothed", "t.png",
       {"--size", "1200", "--antialias", "2", "--info"}, true},
      {"Dini's surface with holes, edges and exact hiding", "t.png",
       with(dini, {"--y", "sin(r)*sin(s)", "--s1", "0.3", "--s2", "3.5", "--holes", "--grid",
                   "--hiding", "exact", "--info"}),
       true},
      {"Dini's surface stopped by a message", "t.png",
       with(dini, {"--y", "sin(r)*sin(s)*sqrt(12-r)", "--s1", "0.1", "--s2", "2", "--info"}),
       false},
      {"a turntable", "t.gif", {"--turntable", "6", "--size", "160", "--segm-r", "60"}, true},
  };
  for (const auto& c : cases) {
    struct {
      int status;
      std::string err, report, file;
    } first;
    for (const char* threads : {"1", "2", "3", "8", "64"}) {
      const auto file = folder / c.file;
      const auto report = folder / "report.json";
      const int out = open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const Ran run =
          Program(with(with({"render"}, c.args), {"--threads", threads, "-o", file.string()}), out);
      close(out);
      const std::string written = FileBytes(file), figures = FileBytes(report);
      std::filesystem::remove(file);
      if (std::string(threads) == "1") {
        first = {run.status, run.err, figures, written};
        EXPECT_EQ(written.empty(), !c.writes) << c.what << ": " << run.err;
        EXPECT_EQ(figures.empty(), c.file == "t.gif") << c.what << ": " << run.err;
        continue;
      }
      EXPECT_EQ(run.status, first.status) << c.what << ", " << threads << " threads";
      EXPECT_EQ(run.err, first.err) << c.what << ", " << threads << " threads";
      EXPECT_EQ(figures, first.report) << c.what << ", " << threads << " threads";
      EXPECT_TRUE(written == first.file) << c.what << ", " << threads << " threads";
    }
  }
  std::filesystem::remove_all(folder);
}

// The commands that draw nothing reserve no facet arrays: they run in an
// address space of 12 MB, less than the arrays a drawing run works in.
TEST(Program, CommandsThatDrawNothingRunInTwelveMegabytes) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
  const struct {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {{{"--version"}, "tessaline 0.1\nCopyright"}, {{"eval", "1"}, "1\n"}};
  for (const auto& c : cases) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const Ran run = Program(c.args, ends[1], {}, 0, 12000u << 10);
    close(ends[1]);
    char said[64] = {};
    ASSERT_GE(read(ends[0], said, sizeof said - 1), 0);
    close(ends[0]);
    EXPECT_EQ(Exit(run), 0) << c.args[0] << (WIFSIGNALED(run.status) ? ": ended by a signal" : "");
    EXPECT_EQ(std::string(said).substr(0, c.said.size()), c.said) << c.args[0];
  }
#endif
}

// Memory that cannot be had is a message and exit status 1, not an abort.
TEST(Program, OutOfMemoryIsAMessage) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
  const int null = open("/dev/null", O_WRONLY);
  const Ran run = Program({"render", "--size", "8192", "-o", "-"}, null, {}, 0, 160u << 20);
  close(null);
  EXPECT_EQ(Exit(run), 1);
  EXPECT_EQ(run.err, "tessaline: out of memory\n");
#endif
}

// When the system gives fewer threads than asked for, or none — each new
// thread's stack is as large as the stack limit, 1 GiB, and the address
// space holds none of them beside the program (512 MiB) or one (1.6 GiB) —
// a render paints with the threads it has: the same picture as with all of
// them, a PNG written in one part, a turntable's frames painted by the one
// frame thread there is. A turntable with no room for a frame thread's
// stack is out of memory and writes no frame.
TEST(Program, WithFewerThreadsThanAskedForARenderStillPaints) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
  const testing_support::TempFolder folder;
  constexpr rlim_t kStack = rlim_t{1} << 30, kNone = rlim_t{512} << 20, kOne = rlim_t{1600} << 20;
  const auto render = [&](std::vector<std::string> args, const std::string& output,
                          rlim_t memoryLimit) {
    args.insert(args.end(), {"-o", (folder / output).string()});
    const int null = open("/dev/null", O_WRONLY);
    const Ran run = memoryLimit ? Program(args, null, {}, 0, memoryLimit, kStack)
                                : Program(args, null);
    close(null);
    return run;
  };
  const std::vector<std::string> largest = {"render", "--segm-r", "498", "--segm-s", "98"};
  const std::vector<std::string> spin = {"render", "--turntable", "3", "--threads", "2"};
  ASSERT_EQ(Exit(render(largest, "threads.ppm", 0)), 0);
  ASSERT_EQ(Exit(render(spin, "threads-%d.ppm", 0)), 0);
  const struct {
    std::vector<std::string> args;
    std::string output;
    rlim_t memoryLimit;
  } cases[] = {{largest, "alone.ppm", kNone}, {largest, "alone.png", kNone},
               {spin, "one-%d.ppm", kOne}};
  for (const auto& c : cases) {
    const Ran run = render(c.args, c.output, c.memoryLimit);
    EXPECT_EQ(Exit(run), 0) << c.output << ": " << run.err
                            << (WIFSIGNALED(run.status) ? " (ended by a signal)" : "");
  }
  EXPECT_EQ(FileBytes(folder / "alone.ppm"), FileBytes(folder / "threads.ppm"));
  EXPECT_EQ(FileBytes(folder / "alone.png").substr(1, 3), "PNG");
  for (const char* frame : {"0", "1", "2"})
    EXPECT_EQ(FileBytes(folder / ("one-" + std::string(frame) + ".ppm")),
              FileBytes(folder / ("threads-" + std::string(frame) + ".ppm")))
        << "frame " << frame;

  const Ran none = render(spin, "none-%d.ppm", kNone);
  EXPECT_EQ(Exit(none), 1);
  EXPECT_EQ(none.err, "tessaline: out of memory\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "none-0.ppm"));
#endif
}

// Installed without the desktop module's package, the program says which
// package opens its windows; its commands still work.
TEST(Program, WithoutTheDesktopModuleItNamesThePackageToInstall) {
  const testing_support::TempFolder folder;
  std::filesystem::create_directory(folder / "bin");
  const std::filesystem::path program = folder / "bin" / "tessaline";
  std::filesystem::copy_file(TESSALINE_PROGRAM, program);
  const int null = open("/dev/null", O_WRONLY);
  const Ran desktop = Program({}, null, {}, 0, 0, 0, 0, std::nullopt, program.string());
  const Ran eval = Program({"eval", "1"}, null, {}, 0, 0, 0, 0, std::nullopt, program.string());
  close(null);
  EXPECT_EQ(Exit(desktop), 2);
  EXPECT_NE(desktop.err.find("the package tessaline-gui (apt install tessaline-gui)"),
            std::string::npos) << desktop.err;
  EXPECT_EQ(Exit(eval), 0);
  EXPECT_EQ(eval.err, "");
}

TEST(Program, ADesktopPlatformThatCannotStartIsReported) {
  const struct {
    std::vector<std::string> env;
    std::string said;
  } cases[] = {
      {{"QT_QPA_PLATFORM=bogus"}, "tessaline: the Qt platform 'bogus' is not available"},
      {{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY=stale", "XDG_RUNTIME_DIR=/nonexistent"},
       "tessaline: the Wayland display '/nonexistent/stale' does not answer"},
  };
  for (const auto& c : cases) {
    const int null = open("/dev/null", O_WRONLY);
    const Ran run = Program({}, null, c.env);
    close(null);
    EXPECT_EQ(Exit(run), 1) << c.env[0] << (WIFSIGNALED(run.status) ? ": ended by a signal" : "");
    EXPECT_EQ(run.err.rfind(c.said, 0), 0u) << run.err;
  }
}

}  // namespace
