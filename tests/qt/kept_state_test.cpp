// SPDX-License-Identifier: GPL-3.0-or-later
// The state kept in the configuration folder, brought back into the two
// windows: places clamped to the screen, files that cannot be read told
// once and left as they are, and a scene FIFO that holds up no window.

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "qt/KeptState.h"
#include "qt/desktop_fixture.h"
#include "scenefile/RecentScenes.h"
#include "support/TempFolder.h"

namespace qt_test {
namespace {

namespace fs = std::filesystem;

// The configuration folder is a fresh one for each test.
class KeptStateTest : public DesktopTest {
 protected:
  KeptStateTest() {
    if (const char* old = std::getenv("TESSALINE_CONFIG_HOME")) saved_ = old;
    setenv("TESSALINE_CONFIG_HOME", folder_.Path().c_str(), 1);
  }
  ~KeptStateTest() override {
    saved_ ? setenv("TESSALINE_CONFIG_HOME", saved_->c_str(), 1)
           : unsetenv("TESSALINE_CONFIG_HOME");
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  testing_support::TempFolder folder_;
  std::optional<std::string> saved_;
};

TEST_F(KeptStateTest, PlacesBeyondTheScreenAreBroughtOntoIt) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char* line;
    scenefile::TWindowPlace expected;
  } cases[] = {
      {"panel = 0 0 2147483647 2147483647", {0, 0, screen.width(), screen.height()}},
      {"panel = 2147483000 2147483000 500 300",
       {screen.right() + 1 - 500, screen.bottom() + 1 - 300, 500, 300}},
      {"panel = -2147483648 -2147483648 500 300", {screen.left(), screen.top(), 500, 300}},
      {"panel = 10 20 500 300", {10, 20, 500, 300}},  // on the screen: as it was
  };
  for (const auto& c : cases) {
    Write("windows", std::string(c.line) + "\nview = 2147483600 5 2147483647 400\n");
    Write("last.tess", "tessaline-scene 1\n");
    const qt::StartState start = qt::ReadStartState(Panel());
    ASSERT_TRUE(start.last.state) << c.line;
    qt::Restore(start, Panel(), *panel::Draw3D);
    QTest::qWait(20);
    const scenefile::TWindowPlace panelPlace{Panel().Left(), Panel().Top(), Panel().Width(),
                                         Panel().Height()};
    EXPECT_EQ(panelPlace, c.expected) << c.line;
    EXPECT_LE(panel::Draw3D->Width(), screen.width()) << c.line;
    EXPECT_LE(panel::Draw3D->Left() + panel::Draw3D->Width(), screen.right() + 1) << c.line;
    EXPECT_LE(ViewWindow().width(), screen.width()) << c.line;
    WaitForRuns();
  }
}

// A FIFO, a link to an endless device: each is told once on stderr, holds
// up neither the start nor the end, and is there as it was afterwards.
TEST_F(KeptStateTest, FilesThatCannotBeReadAreToldOnceAndLeftAsTheyAre) {
  ASSERT_EQ(mkfifo((folder_ / "last.tess").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder_ / "recent");
  testing::internal::CaptureStderr();
  const qt::StartState start = qt::ReadStartState(Panel());
  qt::Restore(start, Panel(), *panel::Draw3D);
  Panel().OpenScene((folder_ / "last.tess").string());  // as `tessaline FIFO` opens it
  qt::KeepState(start, Panel(), *panel::Draw3D);
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string told[] = {
      "tessaline: the last state was not read; it is left as it is: cannot open scene " +
          (folder_ / "last.tess").string() + ": Is a FIFO, not a regular file\n",
      "tessaline: the recent scenes were not read; they are left as they are: cannot read " +
          (folder_ / "recent").string() + ": Is a character device, not a regular file\n"};
  for (const std::string& line : told) {
    const auto at = said.find(line);
    EXPECT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find(line, at + 1), std::string::npos) << "told twice: " << said;
  }
  EXPECT_EQ(said.find("not kept"), std::string::npos) << said;
  EXPECT_TRUE(fs::is_fifo(folder_ / "last.tess"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "recent"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.toStdString(),
            "cannot open scene " + (folder_ / "last.tess").string() +
                ": nothing more is there to read yet, and the window does not wait for a writer");
}

}  // namespace
}  // namespace qt_test
