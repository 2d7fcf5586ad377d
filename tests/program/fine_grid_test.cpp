// SPDX-License-Identifier: GPL-3.0-or-later
// The program on fine grids as a user runs it, under an address-space limit
// (ulimit -v): a run paints in the memory it states, beyond what the
// program maps before its run; a limit that leaves less refuses the grid
// before anything is evaluated, with a message naming the grid and the
// memory and the old picture untouched; without the option the system's
// limit and its message are as they always were.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/LimitedProgram.h"
#include "support/TempFolder.h"

namespace {

using testing_support::Exit;
using testing_support::Program;
using testing_support::Ran;

constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

struct Output {
  Ran ran;
  std::string out;
};

// The torus of n x n segments on a fine grid, with --info, under an
// address-space limit of `limit` bytes (none when 0), onto `picture`.
Output FineTorus(int n, const std::filesystem::path& picture, std::uint64_t limit) {
  const std::filesystem::path info = picture.string() + ".json";
  const int out = open(info.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::vector<std::string> args = {"render", "--fine-grid", "--threads", "2", "--segm-r",
                                         std::to_string(n), "--segm-s", std::to_string(n),
                                         "--info", "-o", picture.string()};
  Output run{Program(args, out, {}, 0, limit), ""};
  close(out);
  run.out = FileBytes(info);
  return run;
}

// A number of the fine grid's figures in --info.
std::uint64_t Figure(const std::string& info, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(info, m, std::regex("\"" + name + "\": ([0-9]+)"))) return 0;
  return std::stoull(m[1]);
}

std::string Bound(const std::string& info) {
  std::smatch m;
  return std::regex_search(info, m, std::regex("\"bound\": \"([^\"]*)\"")) ? m[1].str() : "";
}

long PeakChildKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

// What the program maps before a fine grid's run: the limit less the
// room a small one is told it has under it.
std::uint64_t MappedBeforeTheRun(const testing_support::TempFolder& folder) {
  constexpr std::uint64_t kLimit = 4096 * kMegabyte;
  const Output small = FineTorus(20, folder / "small.png", kLimit);
  EXPECT_EQ(Exit(small.ran), 0) << small.ran.err;
  if (Bound(small.out) != "under the address-space limit (ulimit -v)") return 0;
  return kLimit - Figure(small.out, "bytes_to_be_had");
}

TEST(FineGrids, PaintWithinTheMemoryTheyState) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
  const testing_support::TempFolder folder;
  const std::uint64_t mapped = MappedBeforeTheRun(folder);
  if (mapped == 0) GTEST_SKIP() << "another bound than the address-space limit is nearer";
  for (const int n : {1000, 4000}) {
    SCOPED_TRACE(std::to_string(n) + " x " + std::to_string(n));
    // Unlimited: the stated memory, and the resident peak within it.
    const Output unlimited = FineTorus(n, folder / "unlimited.png", 0);
    ASSERT_EQ(Exit(unlimited.ran), 0) << unlimited.ran.err;
    const std::uint64_t needed = Figure(unlimited.out, "bytes_needed");
    // The walk paints the segments, or one row or column more as the
    // steps' rounding falls.
    const std::uint64_t rows = Figure(unlimited.out, "rows"), painted = Figure(unlimited.out, "N");
    EXPECT_TRUE(rows == std::uint64_t(n) + 2 || rows == std::uint64_t(n) + 3) << rows;
    EXPECT_GE(painted, std::uint64_t(n) * n);
    EXPECT_LE(painted, std::uint64_t(n + 1) * (n + 1));
    EXPECT_GT(needed, std::uint64_t(n) * n * sizeof(double) * 12) << "less than the grid itself";
    EXPECT_LE(std::uint64_t(PeakChildKilobytes()) * 1024, needed);
    // Under a limit of just that beyond what the program maps first, it
    // paints the same picture.
    const Output limited = FineTorus(n, folder / "limited.png", mapped + needed + 16 * kMegabyte);
    ASSERT_EQ(Exit(limited.ran), 0) << limited.ran.err;
    EXPECT_EQ(FileBytes(folder / "limited.png"), FileBytes(folder / "unlimited.png"));
  }
#endif
}

TEST(FineGrids, AGridTheLimitCannotHoldIsRefusedBeforeAnyWork) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
  const testing_support::TempFolder folder;
  const std::uint64_t mapped = MappedBeforeTheRun(folder);
  if (mapped == 0) GTEST_SKIP() << "another bound than the address-space limit is nearer";
  std::ofstream(folder / "keep.png") << "old picture";
  const Output refused = FineTorus(1000, folder / "keep.png", mapped + 200 * kMegabyte);
  EXPECT_EQ(Exit(refused.ran), 1);
  EXPECT_TRUE(std::regex_match(
      refused.ran.err,
      std::regex("tessaline: Segments in r: 1000; a fine grid of 1003 \u00d7 1003 facets needs "
                 "[0-9]+ MiB, and (19[0-9]|20[0-9]) MiB can be had under the address-space limit "
                 "\\(ulimit -v\\): give fewer segments: P\u0159\u00edli\u0161 mnoho "
                 "segment\u016f \\(too many segments\\)\n  lower Segments in r until the grid fits\n")))
      << refused.ran.err;
  EXPECT_EQ(FileBytes(folder / "keep.png"), "old picture");
#endif
}

TEST(FineGrids, WithoutTheOptionTheSystemsLimitAndMessageStay) {
  const testing_support::TempFolder folder;
  std::ofstream(folder / "keep.png") << "old picture";
  const int null = open("/dev/null", O_WRONLY);
  const Ran system = Program({"render", "--segm-r", "600", "-o", (folder / "keep.png").string()},
                             null);
  const Ran fine = Program(
      {"render", "--fine-grid", "--segm-r", "600", "-o", (folder / "fine.png").string()}, null);
  close(null);
  EXPECT_EQ(Exit(system), 1);
  EXPECT_EQ(system.err,
            "tessaline: Segments in r: 600; the grid holds at most 498 \u00d7 98 segments (steps "
            "r: 0.010466666666664726, s: 0.4040000000000873): P\u0159\u00edli\u0161 mnoho "
            "segment\u016f (too many segments)\n  lower Segments in r until the grid fits\n");
  EXPECT_EQ(FileBytes(folder / "keep.png"), "old picture");
  EXPECT_EQ(Exit(fine), 0) << fine.err;
  EXPECT_EQ(FileBytes(folder / "fine.png").substr(0, 4), "\x89PNG");
}

}  // namespace
