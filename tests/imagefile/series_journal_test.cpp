// SPDX-License-Identifier: GPL-3.0-or-later
// A series of files is all or none whatever ends the program, SIGKILL
// included: once the next writer has looked at the folder, it holds exactly
// the earlier series or exactly the new one, and no temporary file. The
// killing is exact: this test program's own rename(), fsync() and linkat()
// stand in for the C library's, so that a child can be killed at the Nth
// call of any, before or after it.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "imagefile/ReplaceFile.h"
#include "imagefile/SeriesJournal.h"
#include "support/TempFolder.h"

namespace {

// The call of rename(), fsync() or linkat(), counted from 1, at which the process
// kills itself; 0 for never. `killAfter` kills once the call is done.
int killAtCall = 0;
bool killAfter = false;
int calls = 0;
// The same for the renames alone: the Nth rename is never made.
int killAtRename = 0;
int renames = 0;
// Where set, the first rename first says so on `meetSay` and waits for a
// byte from `meetHear`.
int meetSay = -1, meetHear = -1;

long Counted(long result) {
  if (killAtCall != 0 && calls == killAtCall && killAfter) raise(SIGKILL);
  return result;
}

void CountCall() {
  ++calls;
  if (killAtCall != 0 && calls == killAtCall && !killAfter) raise(SIGKILL);
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  CountCall();
  if (++renames == killAtRename) raise(SIGKILL);
  char byte = 0;
  if (renames == 1 && meetSay >= 0 && (write(meetSay, "r", 1) != 1 || read(meetHear, &byte, 1) != 1))
    return -1;
  return static_cast<int>(Counted(syscall(SYS_rename, from, to)));
}

extern "C" int fsync(int fd) {
  CountCall();
  return static_cast<int>(Counted(syscall(SYS_fsync, fd)));
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  CountCall();
  return static_cast<int>(Counted(syscall(SYS_linkat, fromFolder, from, toFolder, to, flags)));
}

namespace {

namespace fs = std::filesystem;
using imagefile::TempFiles;

constexpr int kFiles = 6;

std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), {});
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// The files in the folder and its subfolders, by their paths from it.
std::set<std::string> FilesUnder(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory()) names.insert(fs::relative(entry.path(), folder).string());
  return names;
}

// Frame k of a series: the old and the new differ in every file and in
// length, so that any mixture or torn file shows.
std::string Frame(const std::string& series, std::size_t k) {
  return series + " frame " + std::to_string(k) + std::string(1000 * (k + 1), series[0]);
}

class SeriesFolder : public ::testing::Test {
 protected:
  void SetUp() override { MakeOldSeries({""}); }

  // The old series, file k in folders[k % folders.size()] (each "" or a
  // subfolder's name ending in "/"), as a pattern such as "d%d/f.png" makes.
  void MakeOldSeries(const std::vector<std::string>& folders) {
    fs::remove_all(folder_.Path());
    fs::create_directory(folder_.Path());
    names_.clear();
    paths_.clear();
    prefixes_.clear();
    for (const std::string& sub : folders) {
      fs::create_directories(folder_ / sub);
      prefixes_.insert((folder_ / sub).string() + (sub.empty() ? "/" : ""));
    }
    for (int k = 0; k < kFiles; ++k) {
      const std::string name = folders[k % folders.size()] + "f-" + std::to_string(k) + ".png";
      names_.insert(name);
      paths_.push_back((folder_ / name).string());
      std::ofstream(paths_.back(), std::ios::binary) << Frame("old", k);
    }
  }

  std::string WriteSeries(const std::string& series, TempFiles temps) const {
    return imagefile::ReplaceFiles(paths_, [&](std::size_t k, int fd) {
      const std::string bytes = Frame(series, k);
      return imagefile::WriteAll(fd, bytes.data(), bytes.size());
    }, temps);
  }

  // Which whole series the folder holds, "mixed" when it is none, and
  // "litter" when it holds anything besides the series' files.
  std::string Holds() const {
    if (FilesUnder(folder_.Path()) != names_) return "litter";
    for (const char* series : {"old", "new"}) {
      bool all = true;
      for (int k = 0; k < kFiles; ++k) all &= Contents(paths_[k]) == Frame(series, k);
      if (all) return series;
    }
    return "mixed";
  }

  // A child that writes the new series and kills itself at the call given;
  // false when it ended otherwise (the call was never reached).
  bool KilledWriting(int call, bool after, TempFiles temps, int rename = 0) const {
    const pid_t child = fork();
    if (child == 0) {
      calls = renames = 0;
      killAtCall = call;
      killAfter = after;
      killAtRename = rename;
      _exit(WriteSeries("new", temps).empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  testing_support::TempFolder folder_;
  std::vector<std::string> paths_;
  std::set<std::string> names_;     // the series' files, by their paths from the folder
  std::set<std::string> prefixes_;  // the folders they are in
};

// Every call of rename(), fsync() and linkat() in writing a series,
// before and after it: the journal's naming, each file's sync and naming,
// the folders' syncs, the journal's mark, each rename. A kill while the
// files are written leaves the old series; from the journal's mark on, the
// next writer finishes the new one.
TEST_F(SeriesFolder, AKillAtAnyRenameOrSyncLeavesOneWholeSeriesAfterTheNextWriter) {
  const std::vector<std::string> layouts[] = {{""}, {"a/", "b/"}};
  for (const auto& layout : layouts) {
    for (const TempFiles temps : {TempFiles::UnnamedWherePossible, TempFiles::Named}) {
      MakeOldSeries(layout);
      std::set<std::string> seen;
      int killed = 0;
      for (int call = 1;; ++call) {
        bool reached = false;
        for (const bool after : {false, true}) {
          SCOPED_TRACE(std::to_string(layout.size()) + " folders, " +
                       (temps == TempFiles::Named ? "named" : "unnamed") + ", call " +
                       std::to_string(call) + (after ? " after" : " before"));
          if (!KilledWriting(call, after, temps)) continue;
          reached = true;
          ++killed;
          const std::string killedHolds = Holds();
          imagefile::RecoverSeries(prefixes_);
          const std::string recovered = Holds();
          EXPECT_TRUE(recovered == "old" || recovered == "new")
              << recovered << " (before the recovery: " << killedHolds << ")";
          seen.insert(killedHolds + " -> " + recovered);
          // Back to the old series for the next kill.
          for (int k = 0; k < kFiles; ++k)
            std::ofstream(paths_[k], std::ios::binary) << Frame("old", k);
        }
        if (!reached) break;
      }
      // The kills fell into both phases: while the files were written (the
      // temporaries left, then removed), and among the renames (a series
      // part new with the journal left, then finished).
      EXPECT_GT(killed, 3 * kFiles);
      EXPECT_TRUE(seen.count("litter -> old")) << ::testing::PrintToString(seen);
      EXPECT_TRUE(seen.count("litter -> new")) << ::testing::PrintToString(seen);
    }
  }
}

// The next writer recovers on its own before it writes: a series whose
// renames were cut short, then a failing write of the same names, which
// leaves the recovered series.
TEST_F(SeriesFolder, TheNextWriterFinishesAnInterruptedSeriesBeforeItWrites) {
  ASSERT_TRUE(KilledWriting(0, false, TempFiles::UnnamedWherePossible, 3));
  ASSERT_EQ(Holds(), "litter");  // some renamed, the rest still temporaries
  const std::string failed =
      imagefile::ReplaceFiles(paths_, [](std::size_t, int) { return std::string("Out of paint"); });
  EXPECT_EQ(failed, "cannot write " + paths_[0] + ": Out of paint");
  EXPECT_EQ(Holds(), "new");
}

// A series being written is left alone by another run's recovery: its
// journal is locked. A temporary file of another writer, which is no
// journal, is never touched either.
TEST_F(SeriesFolder, ALiveSeriesAndOtherTemporariesAreLeftAlone) {
  const fs::path other = folder_ / ".tessaline-AbC123";
  std::ofstream(other, std::ios::binary) << "\x89PNG another writer's picture";
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  if (child == 0) {
    const std::string written = imagefile::ReplaceFiles(paths_, [&](std::size_t k, int fd) {
      char byte = 0;
      if (k == 3 && (write(ready[1], "r", 1) != 1 || read(go[0], &byte, 1) != 1))
        return std::string("no go");
      const std::string bytes = Frame("new", k);
      return imagefile::WriteAll(fd, bytes.data(), bytes.size());
    });
    _exit(written.empty() ? 0 : 1);
  }
  close(ready[1]);  // so that a child that ends early ends the wait too
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  const std::size_t during = Names(folder_.Path()).size();
  imagefile::RecoverSeries({folder_.Path().string() + "/"});
  EXPECT_EQ(Names(folder_.Path()).size(), during);
  ASSERT_EQ(write(go[1], "g", 1), 1);
  int status = 0;
  waitpid(child, &status, 0);
  for (const int fd : {ready[0], go[0], go[1]}) close(fd);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Contents(other), "\x89PNG another writer's picture");
  fs::remove(other);
  EXPECT_EQ(Holds(), "new");
}

// Two writers of the same names that put their series in place at the same
// moment: one whole series remains, never files of both. Each child waits
// at its first rename until both have come that far, or, when the other
// cannot come (it waits for the first to end), for a moment.
TEST_F(SeriesFolder, TwoWritersAtOnceLeaveOneWholeSeries) {
  const int kMany = 40;
  std::vector<std::string> paths;
  for (int k = 0; k < kMany; ++k) paths.push_back((folder_ / ("g-" + std::to_string(k))).string());
  std::map<std::string, int> outcomes;
  for (int round = 0; round < 5; ++round) {
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (const char* series : {"new", "old"}) {
      const pid_t child = fork();
      if (child == 0) {
        renames = 0;
        meetSay = ready[1];
        meetHear = go[0];
        const std::string written = imagefile::ReplaceFiles(paths, [&](std::size_t k, int fd) {
          const std::string bytes = Frame(series, k);
          return imagefile::WriteAll(fd, bytes.data(), bytes.size());
        });
        _exit(written.empty() ? 0 : 1);
      }
      children.push_back(child);
    }
    close(ready[1]);  // so that children that end unmet end the wait too
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    pollfd second{ready[0], POLLIN, 0};
    poll(&second, 1, 300);
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    for (const pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (const int fd : {ready[0], go[0], go[1]}) close(fd);
    std::string holds = "mixed";
    for (const char* series : {"old", "new"}) {
      bool all = true;
      for (int k = 0; k < kMany; ++k) all &= Contents(paths[k]) == Frame(series, k);
      if (all) holds = series;
    }
    ++outcomes[holds];
  }
  EXPECT_EQ(outcomes.count("mixed"), 0u) << ::testing::PrintToString(outcomes);
  EXPECT_EQ(Names(folder_.Path()).size(), names_.size() + kMany);
}

// A disk that fills up while the series is written, a small tmpfs mounted
// over a subfolder (which needs privileges the test may not have): the
// failure is told, and the folder holds the old series alone.
TEST(SeriesOnAFullDisk, LeavesTheOldSeriesAndNothingElse) {
  const testing_support::TempFolder folder;
  const fs::path disk = folder / "disk";
  fs::create_directory(disk);
  if (mount("tessaline-test", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs: " << std::strerror(errno);
  std::vector<std::string> paths;
  for (int k = 0; k < kFiles; ++k) {
    paths.push_back((disk / ("f-" + std::to_string(k))).string());
    std::ofstream(paths.back(), std::ios::binary) << Frame("old", k);
  }
  const std::string failed = imagefile::ReplaceFiles(paths, [](std::size_t, int fd) {
    const std::string bytes(20000, 'n');
    return imagefile::WriteAll(fd, bytes.data(), bytes.size());
  });
  std::vector<std::string> kept;
  for (const std::string& path : paths) kept.push_back(Contents(path));
  const std::size_t names = Names(disk).size();
  umount(disk.c_str());
  EXPECT_TRUE(failed.ends_with(": No space left on device")) << failed;
  for (int k = 0; k < kFiles; ++k) EXPECT_EQ(kept[k], Frame("old", k));
  EXPECT_EQ(names, static_cast<std::size_t>(kFiles));
}

// A series holds no file open for each of its files: 200 files are
// written with 64 descriptors allowed.
TEST_F(SeriesFolder, ALongSeriesFitsInAFewOpenFiles) {
  const pid_t child = fork();
  if (child == 0) {
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_NOFILE, &limit);
    std::vector<std::string> paths;
    for (int k = 0; k < 200; ++k) paths.push_back((folder_ / ("g-" + std::to_string(k))).string());
    const std::string written = imagefile::ReplaceFiles(paths, [](std::size_t k, int fd) {
      const std::string bytes = Frame("new", k);
      return imagefile::WriteAll(fd, bytes.data(), bytes.size());
    });
    if (!written.empty()) std::fprintf(stderr, "%s\n", written.c_str());
    _exit(written.empty() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Names(folder_.Path()).size(), names_.size() + 200);
  EXPECT_EQ(Contents(folder_ / "g-199"), Frame("new", 199));
}

}  // namespace
