// Starting the desktop program: it needs a display and says so plainly
// when there is none.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "qt/Desktop.h"

namespace qt_test {
namespace {

const char* const kDisplayVariables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};

// Sets the display variables for one test and puts the old values back.
class DisplayEnvironment {
 public:
  DisplayEnvironment(const char* platform, const char* display, const char* wayland) {
    const char* values[] = {platform, display, wayland};
    for (int i = 0; i < 3; ++i) {
      const char* old = std::getenv(kDisplayVariables[i]);
      if (old) saved_[i] = old;
      Set(kDisplayVariables[i], values[i]);
    }
  }
  ~DisplayEnvironment() {
    for (int i = 0; i < 3; ++i) Set(kDisplayVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }

 private:
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> saved_[3];
};

TEST(DesktopStart, FindsADisplay) {
  struct Case {
    const char *platform, *display, *wayland;
    bool found;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, false},
      {nullptr, "", "", false},
      {nullptr, ":4097", nullptr, false},  // an X display that does not answer
      {nullptr, nullptr, "wayland-0", true},
      {"offscreen", nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    DisplayEnvironment environment(c.platform, c.display, c.wayland);
    EXPECT_EQ(qt::DisplayFound(), c.found)
        << (c.platform ? c.platform : "-") << " " << (c.display ? c.display : "-") << " "
        << (c.wayland ? c.wayland : "-");
  }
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
