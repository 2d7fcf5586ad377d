// SPDX-License-Identifier: GPL-3.0-or-later
// A turntable's frame series written by the program itself, ended by
// SIGKILL at many moments that inotify shows (the Nth temporary file named,
// the Nth frame renamed into place): once the next render into the folder
// has started, the folder holds exactly the old series or exactly the new
// one and nothing else. And a long series needs few open files.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 60;

// Starts the program with `args`, its output thrown away; the file limit
// is `openFiles` when not 0.
pid_t Start(const std::vector<std::string>& args, rlim_t openFiles = 0) {
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    if (openFiles) {
      const rlimit limit{openFiles, openFiles};
      setrlimit(RLIMIT_NOFILE, &limit);
    }
    std::vector<char*> argv{const_cast<char*>(TESSALINE_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(TESSALINE_PROGRAM, argv.data());
    _exit(127);
  }
  return child;
}

int ExitOf(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Turntable(const fs::path& folder, std::vector<std::string> options) {
  std::vector<std::string> args = {"render", "--turntable", std::to_string(kFrames), "--size",
                                   "16", "-o", (folder / "f-%02d.png").string()};
  args.insert(args.end(), options.begin(), options.end());
  return args;
}

// The folder's files and their contents.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream file(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::string((std::istreambuf_iterator<char>(file)), {});
  }
  return files;
}

// Runs the program and kills it with SIGKILL as soon as inotify has shown
// the Nth event of `mask` in the folder; false when it ended first.
bool KilledAtEvent(const std::vector<std::string>& args, const fs::path& folder,
                   std::uint32_t mask, int nth) {
  const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  inotify_add_watch(watch, folder.c_str(), mask);
  const pid_t child = Start(args);
  int seen = 0, status = 0;
  bool killed = false;
  while (!killed && waitpid(child, &status, WNOHANG) == 0) {
    pollfd wait{watch, POLLIN, 0};
    if (poll(&wait, 1, 10) <= 0) continue;
    alignas(inotify_event) char events[64 * 1024];
    const ssize_t got = read(watch, events, sizeof events);
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      seen += (event->mask & mask) != 0;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    if (seen >= nth) killed = kill(child, SIGKILL) == 0;
  }
  if (killed) waitpid(child, &status, 0);
  close(watch);
  return killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(TurntableSeries, AKilledSeriesIsFinishedOrUndoneByTheNextRender) {
  const testing_support::TempFolder oldFolder, newFolder, folder;
  ASSERT_EQ(ExitOf(Start(Turntable(oldFolder.Path(), {"--alfa", "30"}))), 0);
  ASSERT_EQ(ExitOf(Start(Turntable(newFolder.Path(), {}))), 0);
  const auto oldSeries = Files(oldFolder.Path()), newSeries = Files(newFolder.Path());
  ASSERT_EQ(oldSeries.size(), static_cast<std::size_t>(kFrames));
  const struct {
    std::uint32_t mask;
    std::vector<int> nths;
  } moments[] = {{IN_CREATE, {1, 2, 15, 40, kFrames}},   // the journal, then temporaries named
                 {IN_MOVED_TO, {1, 3, 20, 45, kFrames}}};  // frames renamed into place
  int unclean = 0;
  for (const auto& moment : moments) {
    for (const int nth : moment.nths) {
      SCOPED_TRACE((moment.mask == IN_CREATE ? "created " : "renamed ") + std::to_string(nth));
      for (const auto& [name, bytes] : oldSeries)
        fs::copy_file(oldFolder / name, folder / name, fs::copy_options::overwrite_existing);
      const bool killed =
          KilledAtEvent(Turntable(folder.Path(), {}), folder.Path(), moment.mask, nth);
      const auto killedFiles = Files(folder.Path());
      unclean += killed && killedFiles != oldSeries && killedFiles != newSeries;
      // A render into the folder whose frames fail: it writes nothing, but
      // first finishes or undoes the series it finds.
      EXPECT_EQ(ExitOf(Start(Turntable(folder.Path(), {"--z", "sqrt(-1)"}))), 1);
      const auto files = Files(folder.Path());
      EXPECT_TRUE(files == oldSeries || files == newSeries)
          << files.size() << " files; killed: " << killed;
    }
  }
  // Most kills came while the series was neither, or the test showed nothing.
  EXPECT_GE(unclean, 5);
}

// One open file a frame would pass the limit at the 60th or so.
TEST(TurntableSeries, ALongSeriesIsWrittenWithSixtyFourOpenFiles) {
  const testing_support::TempFolder folder;
  std::vector<std::string> args = {"render", "--turntable", "200", "--size", "16", "-o",
                                   (folder / "f-%03d.png").string()};
  EXPECT_EQ(ExitOf(Start(args, 64)), 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 200);
}

}  // namespace
