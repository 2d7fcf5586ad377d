// Saving a picture replaces the file as one step: hostile runs (a file-size
// limit, a full disk, a signal, parallel writers) leave either the old file
// or the whole new picture, and never a temporary file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/PictureEncoding.h"
#include "cli/PictureFile.h"
#include "cli/ReplaceFile.h"
#include "support/PictureReader.h"

namespace {

namespace fs = std::filesystem;

ui::TBitmap Filled(int width, int height, std::uint8_t value) {
  ui::TBitmap bitmap;
  bitmap.SetPixelFormat(ui::PixelFormat::Bits24);
  bitmap.SetWidth(width);
  bitmap.SetHeight(height);
  for (int y = 0; y < height; ++y)
    std::memset(bitmap.ScanLine(y), value, static_cast<std::size_t>(width) * 3);
  return bitmap;
}

std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), {});
}

// A fresh folder holding "old.bmp" with known contents.
class PictureFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tessaline_pictures_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    std::ofstream(Old(), std::ios::binary) << kOldContents;
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Old() const { return folder_ / "old.bmp"; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    return names;
  }
  // The old file is intact and nothing else is in the folder.
  void ExpectOldFileAlone() const {
    EXPECT_EQ(Contents(Old()), kOldContents);
    EXPECT_EQ(Names(), std::vector<std::string>{"old.bmp"});
  }

  static constexpr const char* kOldContents = "the earlier good picture";
  fs::path folder_;
};

// Runs `body` in a child process and returns its wait status.
template <class Body>
int InChild(Body body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST_F(PictureFolder, ReplacesTheFileKeepingItsPermissions) {
  ASSERT_EQ(chmod(Old().c_str(), 0640), 0);
  const cli::PictureWrite written = cli::WritePicture(Filled(7, 5, 0x80), Old().string());
  EXPECT_TRUE(written.written) << written.error;
  EXPECT_EQ(written.error, "");
  EXPECT_EQ(fs::file_size(Old()), 54u + 5 * 24);  // rows of 21 bytes padded to 24
  EXPECT_EQ(fs::status(Old()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(), std::vector<std::string>{"old.bmp"});
}

TEST_F(PictureFolder, ASymbolicLinkStaysAndItsTargetIsReplaced) {
  const fs::path link = folder_ / "link.png";
  fs::create_symlink(Old(), link);
  ASSERT_TRUE(cli::WritePicture(Filled(4, 4, 0x10), link.string()).written);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(Old()).substr(1, 3), "PNG");
}

TEST_F(PictureFolder, FailuresLeaveTheOldFileAndNoTemporaryFile) {
  const struct {
    std::string path, error;
  } cases[] = {
      {(folder_ / "missing" / "x.png").string(), ": No such file or directory"},
      {folder_.string() + "/", ": Is a directory"},  // the folder itself as the target
  };
  for (const auto& c : cases) {
    const cli::PictureWrite written = cli::WritePicture(Filled(4, 4, 0), c.path);
    EXPECT_FALSE(written.written) << c.path;
    EXPECT_EQ(written.error, "cannot write " + c.path + c.error);
    ExpectOldFileAlone();
  }
}

// A file-size limit makes the write fail (EFBIG) instead of killing the
// program with SIGXFSZ.
TEST_F(PictureFolder, AFileSizeLimitIsAWriteError) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const int status = InChild([&] {
    const rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    const cli::PictureWrite written = cli::WritePicture(Filled(100, 100, 1), Old().string());
    const ssize_t sent = write(pipeEnds[1], written.error.data(), written.error.size());
    return written.written || sent < 0 ? 1 : 0;
  });
  close(pipeEnds[1]);
  char said[256] = {};
  ASSERT_GE(read(pipeEnds[0], said, sizeof said - 1), 0);
  close(pipeEnds[0]);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(std::string(said), "cannot write " + Old().string() + ": File too large");
  ExpectOldFileAlone();
}

// The temporary file is removed and the signal then acts as before: the
// child is ended by it. The signal arrives halfway through the contents.
TEST_F(PictureFolder, AStoppingSignalRemovesTheTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    const int status = InChild([&] {
      cli::ReplaceFile(Old().string(), [&](int fd) {
        const std::string half(5000, 'x');
        cli::WriteAll(fd, half.data(), half.size());
        raise(signal);
        return 0;
      });
      return 0;  // not reached: the signal ends the child
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(signal);
    EXPECT_EQ(WTERMSIG(status), signal);
    ExpectOldFileAlone();
  }
}

// A disk that fills up: a small tmpfs mounted over a subfolder. Mounting
// needs privileges the test may not have.
TEST_F(PictureFolder, AFullDiskIsAWriteError) {
  const fs::path disk = folder_ / "disk";
  fs::create_directory(disk);
  if (mount("tessaline-test", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs: " << std::strerror(errno);
  const fs::path old = disk / "old.bmp";
  std::ofstream(old, std::ios::binary) << kOldContents;
  const cli::PictureWrite written = cli::WritePicture(Filled(500, 500, 3), old.string());
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(disk)) names.push_back(entry.path().filename());
  const std::string contents = Contents(old);
  umount(disk.c_str());
  EXPECT_FALSE(written.written);
  EXPECT_EQ(written.error, "cannot write " + old.string() + ": No space left on device");
  EXPECT_EQ(contents, kOldContents);
  EXPECT_EQ(names, std::vector<std::string>{"old.bmp"});
}

// Writers racing for one path: the file ends as one writer's whole picture.
TEST_F(PictureFolder, ParallelWritersLeaveOneWholePicture) {
  const fs::path path = folder_ / "shared.png";
  std::vector<pid_t> children;
  for (int writer = 0; writer < 8; ++writer) {
    const pid_t child = fork();
    if (child == 0) {
      bool all = true;
      for (int round = 0; round < 5; ++round)
        all &= cli::WritePicture(Filled(300, 200, static_cast<std::uint8_t>(writer * 30)),
                                 path.string()).written;
      _exit(all ? 0 : 1);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  testing_support::RgbPicture read;
  ASSERT_TRUE(testing_support::ReadPng(path.string(), read));
  ASSERT_EQ(read.rgb.size(), 300u * 200 * 3);
  EXPECT_EQ(read.rgb, std::vector<unsigned char>(read.rgb.size(), read.rgb[0]));
  EXPECT_EQ(read.rgb[0] % 30, 0);
  EXPECT_EQ(fs::remove(path), true);
  ExpectOldFileAlone();
}

// The PNG library's complaints become the error text; nothing is printed.
TEST(PictureEncoding, APngErrorIsKeptNotPrinted) {
  ::testing::internal::CaptureStderr();
  const cli::EncodedPicture encoded = cli::EncodePicture(ui::TBitmap{}, cli::PictureFormat::Png);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "");
  EXPECT_EQ(encoded.error, "Invalid IHDR data");  // after a warning about the width
  EXPECT_TRUE(encoded.bytes.empty());
}

}  // namespace
