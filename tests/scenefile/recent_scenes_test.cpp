// SPDX-License-Identifier: GPL-3.0-or-later
// The recent scenes: their order, one entry a file, the limit, and the list
// kept in the configuration folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "scenefile/RecentScenes.h"
#include "support/TempFolder.h"

namespace {

using scenefile::TRecentScenes;

// Tests the recent list first in memory, then on disk. WithRecent and WithoutRecent are given a
// list and a path, and the list they return is compared whole, so order counts as well as content.
// The fixture's tests go through KeepRecentScenes and ReadRecentScenes, with the configuration
// folder set to a temporary one for each test.
TEST(RecentScenes, TheLatestGoesFirstOnceAndTheOldestGoBeyondTheLimit) {
  const struct {
    const char* name;
    TRecentScenes list;
    std::string path;
    TRecentScenes after;
  } cases[] = {
      {"into an empty list", {}, "/a.tess", {"/a.tess"}},
      {"before the others", {"/a.tess", "/b.png"}, "/c.tess", {"/c.tess", "/a.tess", "/b.png"}},
      {"one already there moves up", {"/a.tess", "/b.png", "/c.tess"}, "/c.tess",
       {"/c.tess", "/a.tess", "/b.png"}},
      {"the first stays first", {"/a.tess", "/b.png"}, "/a.tess", {"/a.tess", "/b.png"}},
      {"the ninth goes",
       {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}, "/9",
       {"/9", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
      {"a full list with it moves it only",
       {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}, "/8",
       {"/8", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
      {"a name a line cannot hold is not kept", {"/a.tess"}, "/b\nc.tess", {"/a.tess"}},
      {"nor an empty one", {"/a.tess"}, "", {"/a.tess"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scenefile::WithRecent(c.list, c.path), c.after) << c.name;
  }
  // Taking a path out leaves the others in their order; a path that is not in the list changes
  // nothing.
  EXPECT_EQ(scenefile::WithoutRecent({"/a", "/b", "/c"}, "/b"), (TRecentScenes{"/a", "/c"}));
  EXPECT_EQ(scenefile::WithoutRecent({"/a"}, "/b"), (TRecentScenes{"/a"}));
}

class RecentScenesKept : public testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string before setenv runs, since the pointer getenv gives may not outlive a
    // change to the variable.
    if (const char* old = std::getenv("TESSALINE_CONFIG_HOME")) saved_ = old;
    setenv("TESSALINE_CONFIG_HOME", (folder_ / "config").c_str(), 1);
  }
  void TearDown() override {
    // An empty saved_ means the variable was not set, which differs from set to an empty text, so
    // it is removed again.
    saved_ ? setenv("TESSALINE_CONFIG_HOME", saved_->c_str(), 1)
           : unsetenv("TESSALINE_CONFIG_HOME");
  }
  testing_support::TempFolder folder_;
  std::optional<std::string> saved_;
};

TEST_F(RecentScenesKept, TheListComesBackAsItWasKept) {
  EXPECT_TRUE(scenefile::ReadRecentScenes().list.empty());  // none kept yet
  // A space and a two-byte UTF-8 letter must come back unchanged.
  const TRecentScenes list = {"/home/u/torus.tess", "/tmp/a picture.png", "/x/\xC4\x8D.tess"};
  ASSERT_EQ(scenefile::KeepRecentScenes(list), "");  // makes the folder
  EXPECT_EQ(scenefile::ReadRecentScenes().list, list);
  ASSERT_EQ(scenefile::KeepRecentScenes({}), "");
  EXPECT_TRUE(scenefile::ReadRecentScenes().list.empty());
}

// A file edited by hand: empty lines, repeats and too many lines.
TEST_F(RecentScenesKept, AFileEditedByHandGivesAListOfOurs) {
  std::filesystem::create_directories(folder_ / "config");
  // Without the empty line and the second /1, ten paths remain, /1 to /10; the first eight stay in
  // file order. The unnamed stream closes at the end of the statement, so the file is complete
  // before it is read.
  std::ofstream(folder_ / "config" / "recent")
      << "/1\n\n/2\n/1\n/3\n/4\n/5\n/6\n/7\n/8\n/9\n/10\n";
  EXPECT_EQ(scenefile::ReadRecentScenes().list,
            (TRecentScenes{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}));
  // Far larger than a list of ours: passed over whole, not read line by line.
  std::ofstream(folder_ / "config" / "recent") << "/1\n" << std::string(100000, 'x') << "\n";
  // The file has 100004 bytes, and even its good first line, /1, gives no entry.
  EXPECT_TRUE(scenefile::ReadRecentScenes().list.empty());
  EXPECT_NE(scenefile::ReadRecentScenes().problem.find("larger than 65536 bytes"), std::string::npos);
  // A folder where the file should be.
  std::filesystem::remove(folder_ / "config" / "recent");
  // Works only once the file of that name is removed.
  std::filesystem::create_directory(folder_ / "config" / "recent");
  EXPECT_TRUE(scenefile::ReadRecentScenes().list.empty());
  EXPECT_NE(scenefile::ReadRecentScenes().problem.find("Is a directory"), std::string::npos);
}

}  // namespace
