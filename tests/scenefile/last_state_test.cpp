// The last state: where it is kept, and that what is kept comes back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "scenefile/LastState.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
namespace field = panel::field;

// Sets the three variables the folder follows for one test and puts them
// back afterwards; nullptr unsets one.
class Environment {
 public:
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
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
  }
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
    EXPECT_EQ(panel::ConfigFolder(), c.folder)
        << (c.own ? c.own : "-") << " " << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
  }
}

TEST(LastState, AnEmptyFolderHoldsNone) {
  const testing_support::TempFolder folder;
  const Environment environment(folder.Path().c_str(), nullptr, nullptr);
  EXPECT_EQ(panel::ReadLastState(), std::nullopt);
}

TEST(LastState, WhatIsKeptComesBackIntoAFolderMadeForIt) {
  const testing_support::TempFolder folder;
  const fs::path config = folder / "made/for/it";
  const Environment environment(config.c_str(), nullptr, nullptr);
  panel::TLastState kept{panel::DefaultTexts(),
                         {.grid = true, .exactHiding = true, .commonNotation = true},
                         panel::TWindowPlace{10, 20, 400, 300},
                         panel::TWindowPlace{420, 20, 508, 527}};
  kept.texts[field::EditRovZ] = "sqrt(abs(r)) # typed";
  kept.texts[field::EditAlfa] = " 40";
  ASSERT_EQ(panel::KeepLastState(kept), "");
  const std::optional<panel::TLastState> read = panel::ReadLastState();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->texts[field::EditRovZ], kept.texts[field::EditRovZ]);
  EXPECT_EQ(read->texts[field::EditAlfa], kept.texts[field::EditAlfa]);
  EXPECT_EQ(read->options, kept.options);
  EXPECT_EQ(read->panel, kept.panel);
  EXPECT_EQ(read->view, kept.view);
}

// A broken places file loses the places only; a broken scene, the state.
TEST(LastState, WhatCannotBeReadIsPassedOver) {
  const testing_support::TempFolder folder;
  const Environment environment(folder.Path().c_str(), nullptr, nullptr);
  ASSERT_EQ(panel::KeepLastState({panel::DefaultTexts(), {}, std::nullopt, std::nullopt}), "");
  std::ofstream(folder / "windows") << "panel = 1 2 three 4\nview = 5 6 0 8\nview = 1 2 3 4\n";
  const std::optional<panel::TLastState> read = panel::ReadLastState();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->panel, std::nullopt);
  EXPECT_EQ(read->view, (panel::TWindowPlace{1, 2, 3, 4}));
  std::ofstream(folder / "last.tess") << "not a scene\n";
  EXPECT_EQ(panel::ReadLastState(), std::nullopt);
}

}  // namespace
