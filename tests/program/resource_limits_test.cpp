// SPDX-License-Identifier: GPL-3.0-or-later
// The program under the system's limits on memory and on threads, run as a
// user runs it: whatever the limit, it paints or ends with its own message,
// the old file untouched and nothing left beside it; no library it uses
// ends it.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/LimitedProgram.h"
#include "support/TempFolder.h"

namespace {

using testing_support::Exit;
using testing_support::Program;
using testing_support::Ran;

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// What a run must leave: the file or frame files it was asked for, each
// starting with its format's signature.
struct Command {
  std::vector<std::string> args;  // -o and the output follow
  std::string output;
  std::vector<std::string> written;
  std::string signature;
};

const std::string kPng = "\x89PNG", kGif = "GIF89a";

// One picture whose encoding needs more than its painting; the turntable
// of the report that found the crash in the quantiser; a series of PNG
// frames, painted side by side.
const Command kCommands[] = {
    {{"render", "--size", "2000"}, "keep.png", {"keep.png"}, kPng},
    {{"render", "--size", "2000", "--turntable", "8", "--threads", "1"},
     "keep.gif", {"keep.gif"}, kGif},
    {{"render", "--size", "1000", "--turntable", "4"},
     "f-%d.png", {"f-0.png", "f-1.png", "f-2.png", "f-3.png"}, kPng},
};

// Every address-space limit 5 MB apart, from the smallest under which the
// program starts (its libraries load) to the first under which it paints,
// ends in the picture or in "out of memory" with the old file as it was and
// no other file: no crash, no abort in a library or in glibc.
TEST(ResourceLimits, EveryMemoryLimitPaintsOrSaysOutOfMemory) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
  constexpr rlim_t kMegabyte = rlim_t{1} << 20, kMost = 1024 * kMegabyte;
  for (const Command& c : kCommands) {
    SCOPED_TRACE(c.output);
    const testing_support::TempFolder folder;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", (folder / c.output).string()});
    const std::string old = c.written[0];
    const auto run = [&](rlim_t limit) {
      std::filesystem::remove_all(folder.Path());
      std::filesystem::create_directory(folder.Path());
      std::ofstream(folder / old) << "old picture";
      const int null = open("/dev/null", O_WRONLY);
      const Ran ran = Program(args, null, {}, 0, limit);
      close(null);
      return ran;
    };
    rlim_t limit = 4 * kMegabyte;
    Ran ran = run(limit);
    while (Exit(ran) == 127 && limit < kMost) ran = run(limit += kMegabyte);
    int limits = 0;
    for (; Exit(ran) != 0 && limit < kMost; ran = run(limit += 5 * kMegabyte), ++limits) {
      SCOPED_TRACE("limit " + std::to_string(limit / kMegabyte) + " MB");
      ASSERT_EQ(Exit(ran), 1) << ran.err << (WIFSIGNALED(ran.status) ? " (ended by a signal)" : "");
      ASSERT_EQ(ran.err, "tessaline: out of memory\n");
      ASSERT_EQ(FileBytes(folder / old), "old picture");
      ASSERT_EQ(Names(folder.Path()), std::set<std::string>{old});
    }
    ASSERT_EQ(Exit(ran), 0) << "nothing painted up to " << kMost / kMegabyte << " MB: " << ran.err;
    EXPECT_GE(limits, 3) << "too few limits tried to show anything";
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>(c.written.begin(), c.written.end()));
    for (const std::string& name : c.written)
      EXPECT_EQ(FileBytes(folder / name).substr(0, c.signature.size()), c.signature) << name;
  }
#endif
}

// A user of its own for a limit on processes: the limit counts the user's
// processes and threads, and binds no process of root's.
std::optional<testing_support::RunAs> UnprivilegedUser() {
  if (geteuid() != 0) return std::nullopt;
  const passwd* nobody = getpwnam("nobody");
  if (!nobody || nobody->pw_uid == 0) return std::nullopt;
  return testing_support::RunAs{nobody->pw_uid, nobody->pw_gid};
}

// Under a limit on the user's threads a GIF turntable and a series are
// painted by the threads there are, the same frames as without a limit;
// with no thread beside the program's own, the system's refusal is the
// message and no file is written. The quantiser's OpenMP runtime once
// ended the program here ("libgomp: Thread creation failed").
TEST(ResourceLimits, AThreadLimitGivesFewerThreadsOrTheSystemsRefusal) {
  const std::optional<testing_support::RunAs> user = UnprivilegedUser();
  if (!user) GTEST_SKIP() << "needs root, to run the program as the user nobody";
  const testing_support::TempFolder folder;
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
  const auto render = [&](const std::string& output, rlim_t processes) {
    const std::vector<std::string> args = {"render", "--turntable", "8", "--size", "200",
                                           "-o",     (folder / output).string()};
    // The address sanitizer's leak check at the exit needs a thread of its
    // own, which such a limit does not give.
    const int null = open("/dev/null", O_WRONLY);
    const Ran ran = Program(args, null, {"ASAN_OPTIONS=detect_leaks=0"}, 0, 0, 0, processes, user);
    close(null);
    return ran;
  };
  ASSERT_EQ(Exit(render("free.gif", 0)), 0);
  ASSERT_EQ(Exit(render("free-%d.png", 0)), 0);
  const struct {
    std::string output, compared;
    rlim_t processes;
  } painted[] = {{"two.gif", "free.gif", 2}, {"three.gif", "free.gif", 3},
                 {"eight.gif", "free.gif", 8}, {"two-%d.png", "free-%d.png", 2},
                 {"eight-%d.png", "free-%d.png", 8}};
  for (const auto& c : painted) {
    const Ran ran = render(c.output, c.processes);
    EXPECT_EQ(Exit(ran), 0) << c.output << ": " << ran.err;
    EXPECT_EQ(ran.err, "") << c.output;
    for (int k = 0; k < (c.output.ends_with(".gif") ? 1 : 8); ++k) {
      const auto frame = [k](std::string name) {
        const auto field = name.find("%d");
        return field == std::string::npos ? name : name.replace(field, 2, std::to_string(k));
      };
      EXPECT_TRUE(FileBytes(folder / frame(c.output)) == FileBytes(folder / frame(c.compared)))
          << frame(c.output) << " differs from " << frame(c.compared);
    }
  }
  for (const std::string output : {"none.gif", "none-%d.png"}) {
    const Ran ran = render(output, 1);
    EXPECT_EQ(Exit(ran), 1) << output;
    EXPECT_EQ(ran.err, "tessaline: the system refused: Resource temporarily unavailable\n");
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "none.gif"));
  EXPECT_FALSE(std::filesystem::exists(folder / "none-0.png"));
}

}  // namespace
