// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the desktop program: it needs a display and says so plainly
// when there is none.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <unistd.h>

#include "qt/Desktop.h"
#include "qt/PlatformChoice.h"

namespace qt_test {
namespace {

const char* const kDisplayVariables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                         "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE"};
constexpr int kVariables = 5;

// Sets the display variables for one test and puts the old values back.
class DisplayEnvironment {
 public:
  DisplayEnvironment(const char* platform, const char* display, const char* wayland,
                     const char* runtimeDir = nullptr) {
    const char* values[] = {platform, display, wayland, runtimeDir, nullptr};
    for (int i = 0; i < kVariables; ++i) {
      const char* old = std::getenv(kDisplayVariables[i]);
      if (old) saved_[i] = old;
      Set(kDisplayVariables[i], values[i]);
    }
  }
  ~DisplayEnvironment() {
    for (int i = 0; i < kVariables; ++i) Set(kDisplayVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }

 private:
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> saved_[kVariables];
};

// A folder for XDG_RUNTIME_DIR that holds no Wayland socket: a
// WAYLAND_DISPLAY naming a socket there is stale.
std::string EmptyRuntimeFolder() {
  char name[] = "/tmp/tessaline_runtime_XXXXXX";
  return mkdtemp(name) ? name : "/nonexistent";
}

TEST(DesktopStart, ChoosesAPlatformThatCanStartOrSaysWhyNot) {
  const std::string runtime = EmptyRuntimeFolder();
  struct Case {
    const char *platform, *display, *wayland;
    std::string platformChosen, problemStart;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "", "no display found; "},
      {nullptr, "", "", "", "no display found; "},
      {nullptr, ":4097", nullptr, "", "the display ':4097' does not answer"},
      {nullptr, nullptr, "wayland-stale", "",
       "the Wayland display '" + runtime + "/wayland-stale' does not answer"},
      {"offscreen", nullptr, nullptr, "offscreen", ""},
      {"OffScreen", nullptr, nullptr, "OffScreen", ""},  // Qt matches names in any case
      {"bogus;offscreen", nullptr, nullptr, "bogus;offscreen", ""},  // Qt tries each in turn
      {"bogus", nullptr, nullptr, "", "the Qt platform 'bogus' is not available; available: "},
      {"xcb", ":4097", nullptr, "", "the display ':4097' does not answer"},
      {"wayland", nullptr, "wayland-stale", "",
       "the Wayland display '" + runtime + "/wayland-stale' does not answer"},
  };
  for (const Case& c : cases) {
    DisplayEnvironment environment(c.platform, c.display, c.wayland, runtime.c_str());
    const qt::PlatformChoice choice = qt::ChoosePlatform();
    const std::string shown = std::string(c.platform ? c.platform : "-") + " " +
                              (c.display ? c.display : "-") + " " + (c.wayland ? c.wayland : "-");
    EXPECT_EQ(choice.platform, c.platformChosen) << shown;
    EXPECT_EQ(choice.problem.rfind(c.problemStart, 0), 0u) << shown << ": " << choice.problem;
    EXPECT_EQ(choice.problem.empty(), c.problemStart.empty()) << shown;
  }
  rmdir(runtime.c_str());
}

// The list in the message is the plugins Qt can load, so the user can pick one.
TEST(DesktopStart, AnUnknownPlatformListsTheAvailableOnes) {
  DisplayEnvironment environment("bogus", nullptr, nullptr);
  const std::string problem = qt::ChoosePlatform().problem;
  EXPECT_NE(problem.find("offscreen"), std::string::npos) << problem;
  EXPECT_EQ(problem.find("bogus", problem.find("available")), std::string::npos) << problem;
}

TEST(DesktopStart, WithoutADisplaySaysSoAndFails) {
  DisplayEnvironment environment(nullptr, nullptr, nullptr);
  char name[] = "tessaline";
  char* argv[] = {name, nullptr};
  ::testing::internal::CaptureStderr();
  const int code = qt::RunDesktop(1, argv);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_EQ(said.rfind("tessaline: no display found; ", 0), 0u) << said;
}

}  // namespace
}  // namespace qt_test
