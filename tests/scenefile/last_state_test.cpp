// SPDX-License-Identifier: GPL-3.0-or-later
// The last state: where it is kept, and that what is kept comes back.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "scenefile/LastState.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
namespace field = scene::field;

// Sets the three variables the folder follows for one test and puts them
// back afterwards; nullptr unsets one.
class Environment {
 public:
  // Each variable is saved before it is changed. The strings need to last only for this call,
  // because setenv copies them, so callers may pass the c_str() of a temporary.
  Environment(const char* own, const char* xdg, const char* home) {
    Set("TESSALINE_CONFIG_HOME", own);
    Set("XDG_CONFIG_HOME", xdg);
    Set("HOME", home);
  }
  ~Environment() {
    for (const auto& [name, value] : saved_)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

 private:
  void Set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    // The old value is copied into a string, since the pointer from getenv may no longer hold it
    // after the setenv or unsetenv below.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
  }
  // The values from before, with nullopt for a variable that was not set. This differs from one
  // set to an empty text, and the destructor restores each as it was.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(LastState, TheFolderFollowsTheVariablesInOrder) {
  const struct {
    const char *own, *xdg, *home;
    std::optional<fs::path> folder;
  } cases[] = {
      {"/a", "/b", "/c", fs::path("/a")},
      {nullptr, "/b", "/c", fs::path("/b/tessaline")},
      {"", "/b", "/c", fs::path("/b/tessaline")},         // empty: not set
      {"rel", "also-rel", "/c", fs::path("/c/.config/tessaline")},  // not absolute
      {nullptr, nullptr, "/c", fs::path("/c/.config/tessaline")},
      {nullptr, nullptr, nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    const Environment environment(c.own, c.xdg, c.home);
    EXPECT_EQ(scenefile::ConfigFolder(), c.folder)
        << (c.own ? c.own : "-") << " " << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
  }
}

TEST(LastState, AnEmptyFolderHoldsNone) {
  const testing_support::TempFolder folder;
  const Environment environment(folder.Path().c_str(), nullptr, nullptr);
  const scenefile::TLastStateRead read = scenefile::ReadLastState();
  EXPECT_EQ(read.state, std::nullopt);
  EXPECT_TRUE(read.problems.empty());
}

TEST(LastState, WhatIsKeptComesBackIntoAFolderMadeForIt) {
  const testing_support::TempFolder folder;
  const fs::path config = folder / "made/for/it";
  const Environment environment(config.c_str(), nullptr, nullptr);
  scenefile::TLastState kept{scene::DefaultTexts(),
                         {.grid = true, .exactHiding = true, .commonNotation = true},
                         scenefile::TWindowPlace{10, 20, 400, 300},
                         scenefile::TWindowPlace{420, 20, 508, 527}};
  kept.texts[field::EditRovZ] = "sqrt(abs(r)) # typed";
  kept.texts[field::EditAlfa] = " 40";
  ASSERT_EQ(scenefile::KeepLastState(kept), "");
  const std::optional<scenefile::TLastState> read = scenefile::ReadLastState().state;
  ASSERT_TRUE(read);
  EXPECT_EQ(read->texts[field::EditRovZ], kept.texts[field::EditRovZ]);
  EXPECT_EQ(read->texts[field::EditAlfa], kept.texts[field::EditAlfa]);
  EXPECT_EQ(read->options, kept.options);
  EXPECT_EQ(read->panel, kept.panel);
  EXPECT_EQ(read->view, kept.view);
  EXPECT_FALSE(read->fitNewSurfaces);
  // Fit new surfaces, off by default, comes back on once kept on.
  kept.fitNewSurfaces = true;
  ASSERT_EQ(scenefile::KeepLastState(kept), "");
  EXPECT_TRUE(scenefile::ReadLastState().state->fitNewSurfaces);
  EXPECT_EQ(scenefile::ReadLastState().state->view, kept.view);
}

// A broken places file loses the places only; a broken scene, the state.
TEST(LastState, WhatCannotBeReadIsPassedOver) {
  const testing_support::TempFolder folder;
  const Environment environment(folder.Path().c_str(), nullptr, nullptr);
  ASSERT_EQ(scenefile::KeepLastState({scene::DefaultTexts(), {}, std::nullopt, std::nullopt}), "");
  std::ofstream(folder / "windows") << "panel = 1 2 three 4\nview = 5 6 0 8\nview = 1 2 3 4\n";
  const std::optional<scenefile::TLastState> read = scenefile::ReadLastState().state;
  ASSERT_TRUE(read);
  EXPECT_EQ(read->panel, std::nullopt);
  EXPECT_EQ(read->view, (scenefile::TWindowPlace{1, 2, 3, 4}));
  std::ofstream(folder / "windows") << "panel = 2147483648 0 10 10\nview = 1 2 3 99999999999\n";
  EXPECT_EQ(scenefile::ReadLastState().state->panel, std::nullopt);  // beyond an int
  EXPECT_EQ(scenefile::ReadLastState().state->view, std::nullopt);
  std::ofstream(folder / "last.tess") << "not a scene\n";
  EXPECT_EQ(scenefile::ReadLastState().state, std::nullopt);
}

// Files in the folder that are not ours to read — a FIFO nobody writes, an
// endless device, a folder, a file too large or a scene that does not read —
// are told, read no further than the limit, and are left as they are when
// the state is kept again (a FIFO would hold up the program's end).
TEST(LastState, FilesThatCannotBeReadAreToldAndLeftAsTheyAre) {
  enum class Kind { Fifo, Zero, Random, Folder, Large, Broken };
  const struct {
    const char* name;
    Kind kind;
    std::string problem;
  } cases[] = {
      {"last.tess", Kind::Fifo, "last.tess: Is a FIFO, not a regular file"},
      {"last.tess", Kind::Zero, "last.tess: Is a character device, not a regular file"},
      {"last.tess", Kind::Random, "last.tess: Is a character device, not a regular file"},
      {"last.tess", Kind::Folder, "last.tess: Is a directory"},
      {"last.tess", Kind::Broken, "last.tess: not a Tessaline scene"},
      {"windows", Kind::Fifo, "windows: Is a FIFO, not a regular file"},
      {"windows", Kind::Zero, "windows: Is a character device, not a regular file"},
      {"windows", Kind::Random, "windows: Is a character device, not a regular file"},
      {"windows", Kind::Large, "windows: it is larger than 4096 bytes"},
  };
  for (const auto& c : cases) {
    const testing_support::TempFolder folder;
    const Environment environment(folder.Path().c_str(), nullptr, nullptr);
    const scenefile::TLastState kept{scene::DefaultTexts(), {}, scenefile::TWindowPlace{1, 2, 300, 200},
                                 std::nullopt};
    ASSERT_EQ(scenefile::KeepLastState(kept), "");
    const fs::path file = folder / c.name;
    fs::remove(file);
    switch (c.kind) {
      case Kind::Fifo: ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); break;
      case Kind::Zero: fs::create_symlink("/dev/zero", file); break;
      case Kind::Random: fs::create_symlink("/dev/urandom", file); break;
      case Kind::Folder: fs::create_directory(file); break;
      case Kind::Large: std::ofstream(file) << std::string(5000, '\n'); break;
      case Kind::Broken: std::ofstream(file) << "not a scene\n"; break;
    }
    const fs::file_status before = fs::symlink_status(file);
    const scenefile::TLastStateRead read = scenefile::ReadLastState();
    ASSERT_EQ(read.problems.size(), 1u) << c.name;
    EXPECT_NE(read.problems[0].find(c.problem), std::string::npos) << read.problems[0];
    EXPECT_EQ(read.unread.scene, std::string(c.name) == "last.tess") << c.name;
    EXPECT_EQ(read.unread.places, std::string(c.name) == "windows") << c.name;
    EXPECT_EQ(read.state.has_value(), std::string(c.name) == "windows") << c.name;
    EXPECT_EQ(scenefile::KeepLastState(kept, read.unread), "") << read.problems[0];
    EXPECT_EQ(fs::symlink_status(file).type(), before.type()) << read.problems[0];
    if (c.kind == Kind::Broken || c.kind == Kind::Large) {
      EXPECT_EQ(fs::file_size(file), c.kind == Kind::Large ? 5000u : 12u);
    }
    if (c.kind == Kind::Fifo) {  // kept anew, such a file is still not written into
      EXPECT_NE(scenefile::KeepLastState(kept).find("it is not a regular file; it is left as it is"),
                std::string::npos);
    }
  }
}

// The folder of our own is made, but not the user's ~/.config or
// $XDG_CONFIG_HOME it belongs in.
TEST(LastState, OnlyTheFolderOfOurOwnIsMade) {
  const testing_support::TempFolder folder;
  const scenefile::TLastState kept{scene::DefaultTexts(), {}, std::nullopt, std::nullopt};
  {
    const Environment environment(nullptr, nullptr, (folder / "home").c_str());
    EXPECT_NE(scenefile::KeepLastState(kept).find(".config is not there"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "home"));
    fs::create_directories(folder / "home" / ".config");
    EXPECT_EQ(scenefile::KeepLastState(kept), "");
    EXPECT_TRUE(fs::is_regular_file(folder / "home" / ".config" / "tessaline" / "last.tess"));
  }
  const Environment environment(nullptr, (folder / "xdg").c_str(), nullptr);
  EXPECT_NE(scenefile::KeepLastState(kept), "");
  EXPECT_FALSE(fs::exists(folder / "xdg"));
}

}  // namespace
