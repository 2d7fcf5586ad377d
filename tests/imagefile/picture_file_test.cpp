// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a picture never destroys what the path names: a file is replaced
// as one step and hostile runs (a file-size limit, a full disk, a signal,
// parallel writers) leave either the old file or the whole new picture and
// never a temporary file; a link stays a link; a FIFO or a device is
// written into; a folder, a socket or a block device is refused.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "imagefile/PictureEncoding.h"
#include "imagefile/PictureFile.h"
#include "imagefile/ReplaceFile.h"
#include "support/BlankPicture.h"
#include "support/PictureReader.h"

namespace {

namespace fs = std::filesystem;
using imagefile::TempFiles;

constexpr TempFiles kBothWays[] = {TempFiles::UnnamedWherePossible, TempFiles::Named};

const char* WayName(TempFiles temps) {
  return temps == TempFiles::Named ? "named" : "unnamed";
}

image::TBitmap Filled(int width, int height, std::uint8_t value) {
  image::TBitmap bitmap = testing_support::BlankPicture(width, height);
  for (int y = 0; y < height; ++y)
    std::memset(bitmap.ScanLine(y), value, static_cast<std::size_t>(width) * 3);
  return bitmap;
}

std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), {});
}

std::string PngBytes(const image::TBitmap& picture) {
  const std::vector<std::uint8_t> bytes =
      imagefile::EncodePicture(picture, imagefile::PictureFormat::Png).bytes;
  return std::string(bytes.begin(), bytes.end());
}

mode_t NodeType(const fs::path& path) {
  struct stat node {};
  return lstat(path.c_str(), &node) == 0 ? node.st_mode & S_IFMT : 0;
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
  std::set<std::string> Names(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.insert(entry.path().filename().string());
    return names;
  }
  std::set<std::string> Names() const { return Names(folder_); }
  // The old file is intact and nothing else is in the folder.
  void ExpectOldFileAlone() const {
    EXPECT_EQ(Contents(Old()), kOldContents);
    EXPECT_EQ(Names(), std::set<std::string>{"old.bmp"});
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

TEST_F(PictureFolder, ReplacesTheFileKeepingItsPermissionsButSetuidAndSetgid) {
  const struct {
    mode_t before, after;
  } cases[] = {{0640, 0640}, {0755, 0755}, {06755, 0755}, {04700, 0700}, {02770, 0770}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    ASSERT_EQ(chmod(Old().c_str(), c.before), 0);
    ASSERT_EQ(fs::status(Old()).permissions(), static_cast<fs::perms>(c.before));
    const imagefile::PictureWrite written = imagefile::WritePicture(Filled(7, 5, 0x80), Old().string());
    EXPECT_TRUE(written.written) << written.error;
    EXPECT_EQ(written.error, "");
    EXPECT_EQ(fs::file_size(Old()), 54u + 5 * 24);  // rows of 21 bytes padded to 24
    EXPECT_EQ(fs::status(Old()).permissions(), static_cast<fs::perms>(c.after));
    EXPECT_EQ(Names(), std::set<std::string>{"old.bmp"});
  }
}

// Every link stays as it was and the file it leads to is written, created
// when it does not exist yet.
TEST_F(PictureFolder, ASymbolicLinkStaysAndTheFileItLeadsToIsWritten) {
  fs::create_directory(folder_ / "sub");
  fs::create_symlink("end.png", folder_ / "hop.png");
  const struct {
    std::string link, text, file;
  } cases[] = {
      {"link.png", Old().string(), "old.bmp"},               // to an existing file
      {"dangling.png", "new.png", "new.png"},                // relative, to nothing yet
      {"absolute.png", (folder_ / "made.png").string(), "made.png"},
      {"chain.png", "hop.png", "end.png"},                   // through a second link
      {"sub/up.png", "../from-sub.png", "from-sub.png"},     // relative to the link's folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    fs::create_symlink(c.text, folder_ / c.link);
    const image::TBitmap picture = Filled(4, 4, static_cast<std::uint8_t>(c.link.size()));
    const imagefile::PictureWrite written = imagefile::WritePicture(picture, (folder_ / c.link).string());
    EXPECT_TRUE(written.written) << written.error;
    EXPECT_TRUE(fs::is_symlink(folder_ / c.link));
    EXPECT_EQ(fs::read_symlink(folder_ / c.link), c.text);
    EXPECT_EQ(Contents(folder_ / c.file), PngBytes(picture));
  }
  EXPECT_EQ(Names(), (std::set<std::string>{"absolute.png", "chain.png", "dangling.png",
                                            "end.png", "from-sub.png", "hop.png", "link.png",
                                            "made.png", "new.png", "old.bmp", "sub"}));
  EXPECT_EQ(Names(folder_ / "sub"), std::set<std::string>{"up.png"});
}

// Reads the non-blocking read end of a FIFO or a pipe while `write` runs,
// until it has ended and all is read. The read end is open before the
// writer starts, so that the writer's open never waits and a writer that
// replaced the FIFO instead cannot make the test hang.
std::string ReadWhile(int fd, const std::function<void()>& write) {
  std::future<void> writer = std::async(std::launch::async, write);
  std::string read;
  for (bool done = false;;) {
    char buffer[65536];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      read.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (done) break;  // drained after the writer closed its end
    pollfd wait{fd, POLLIN, 0};
    poll(&wait, 1, 10);
    done = writer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  writer.get();
  return read;
}

// Directly, through a link, and through a link to /proc's link to a pipe
// (as /dev/stdout is when the output is piped).
TEST_F(PictureFolder, AFifoOrAPipeIsWrittenInto) {
  const fs::path fifo = folder_ / "fifo.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int fifoEnd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  int pipeEnds[2];
  ASSERT_EQ(pipe2(pipeEnds, O_NONBLOCK), 0);
  fs::create_symlink("fifo.png", folder_ / "to-fifo.png");
  fs::create_symlink("/proc/self/fd/" + std::to_string(pipeEnds[1]), folder_ / "to-pipe.png");
  const struct {
    const char* name;
    int readEnd;
  } cases[] = {{"fifo.png", fifoEnd}, {"to-fifo.png", fifoEnd}, {"to-pipe.png", pipeEnds[0]}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const image::TBitmap picture = Filled(300, 300, static_cast<std::uint8_t>(c.name[3]));
    imagefile::PictureWrite written{false, "not run"};
    const std::string read = ReadWhile(
        c.readEnd, [&] { written = imagefile::WritePicture(picture, (folder_ / c.name).string()); });
    EXPECT_TRUE(written.written) << written.error;
    EXPECT_EQ(read.size(), PngBytes(picture).size());  // more than a pipe holds at once
    EXPECT_TRUE(read == PngBytes(picture));
  }
  for (const int fd : {fifoEnd, pipeEnds[0], pipeEnds[1]}) close(fd);
  EXPECT_EQ(NodeType(fifo), S_IFIFO);
  EXPECT_TRUE(fs::is_symlink(folder_ / "to-fifo.png"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "to-pipe.png"));
  EXPECT_EQ(Names(), (std::set<std::string>{"fifo.png", "old.bmp", "to-fifo.png", "to-pipe.png"}));
}

// A node of the null device of the test's own, so that the system's
// /dev/null is never at stake. Making one needs privileges.
TEST_F(PictureFolder, ACharacterDeviceIsWrittenIntoAndStaysADevice) {
  const fs::path device = folder_ / "null.png";
  if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
    GTEST_SKIP() << "cannot make a device node: " << std::strerror(errno);
  fs::create_symlink(device, folder_ / "to-null.png");
  for (const char* name : {"null.png", "to-null.png"}) {
    const imagefile::PictureWrite written = imagefile::WritePicture(Filled(8, 8, 1), (folder_ / name).string());
    EXPECT_TRUE(written.written) << name << ": " << written.error;
  }
  struct stat node {};
  ASSERT_EQ(lstat(device.c_str(), &node), 0);
  EXPECT_TRUE(S_ISCHR(node.st_mode));
  EXPECT_EQ(node.st_rdev, makedev(1, 3));
  EXPECT_EQ(Names(), (std::set<std::string>{"null.png", "old.bmp", "to-null.png"}));
}

// A unix socket bound at `path`; -1 when none can be made.
int BoundSocket(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.string().size() >= sizeof address.sun_path) return -1;
  std::strcpy(address.sun_path, path.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

TEST_F(PictureFolder, WhatCannotBeWrittenIsRefusedAndLeftAsItWas) {
  fs::create_directory(folder_ / "folder.png");
  fs::create_symlink("folder.png", folder_ / "to-folder.png");
  const int socketFd = BoundSocket(folder_ / "socket.png");
  ASSERT_GE(socketFd, 0);
  fs::create_symlink("loop-b.png", folder_ / "loop-a.png");
  fs::create_symlink("loop-a.png", folder_ / "loop-b.png");
  struct Case {
    std::string name, error;
  };
  std::vector<Case> cases = {
      {"missing/x.png", "No such file or directory"},
      {"", "Is a directory"},  // the folder itself, as "folder/"
      {"folder.png", "Is a directory"},
      {"to-folder.png", "Is a directory"},
      {"socket.png", "Is a socket"},
      {"loop-a.png", "Too many levels of symbolic links"},
  };
  // A block device that no driver answers, in case a faulty writer opens it.
  if (mknod((folder_ / "block.png").c_str(), S_IFBLK | 0600, makedev(240, 0)) == 0)
    cases.push_back({"block.png", "Is a block device"});
  const std::set<std::string> before = Names();
  for (const Case& c : cases) {
    const std::string path = folder_.string() + "/" + c.name;
    const imagefile::PictureWrite written = imagefile::WritePicture(Filled(4, 4, 0), path);
    EXPECT_FALSE(written.written) << path;
    EXPECT_EQ(written.error, "cannot write " + path + ": " + c.error);
  }
  close(socketFd);
  EXPECT_EQ(Contents(Old()), kOldContents);
  EXPECT_EQ(Names(), before);
  EXPECT_TRUE(fs::is_empty(folder_ / "folder.png"));
  EXPECT_EQ(NodeType(folder_ / "socket.png"), S_IFSOCK);
  if (before.count("block.png")) {
    EXPECT_EQ(NodeType(folder_ / "block.png"), S_IFBLK);
  }
}

// The temporary file's name is short whatever the target's: any name the
// file system allows can be written.
TEST_F(PictureFolder, ANameOfTheLongestLengthTheFileSystemAllowsIsWritten) {
  const std::string longest = std::string(NAME_MAX - 4, 'n') + ".png";
  const imagefile::PictureWrite written =
      imagefile::WritePicture(Filled(4, 4, 9), (folder_ / longest).string());
  EXPECT_TRUE(written.written) << written.error;
  EXPECT_EQ(Names(), (std::set<std::string>{longest, "old.bmp"}));
}

// A file-size limit makes the write fail (EFBIG) instead of killing the
// program with SIGXFSZ.
TEST_F(PictureFolder, AFileSizeLimitIsAWriteError) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const int status = InChild([&] {
    const rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    const imagefile::PictureWrite written = imagefile::WritePicture(Filled(100, 100, 1), Old().string());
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

// Any signal whose default ends the program, arriving halfway through the
// contents, leaves no temporary file and then ends the child as before.
// The child reports how many names the folder held meanwhile: a named
// temporary file shows, an unnamed one does not.
TEST_F(PictureFolder, ASignalThatEndsTheProgramLeavesNoTemporaryFile) {
  for (const TempFiles temps : kBothWays) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGALRM, SIGXCPU, SIGRTMIN + 1}) {
      SCOPED_TRACE(std::string(WayName(temps)) + " " + strsignal(signal));
      int seen[2];
      ASSERT_EQ(pipe(seen), 0);
      const int status = InChild([&] {
        imagefile::ReplaceFile(Old().string(), [&](int fd) {
          const std::string half(5000, 'x');
          imagefile::WriteAll(fd, half.data(), half.size());
          const char names = static_cast<char>(Names().size());
          if (write(seen[1], &names, 1) != 1) return "cannot report";
          raise(signal);
          return "";
        }, temps);
        return 0;  // not reached: the signal ends the child
      });
      close(seen[1]);
      char names = 0;
      EXPECT_EQ(read(seen[0], &names, 1), 1);
      close(seen[0]);
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), signal);
      EXPECT_EQ(names, temps == TempFiles::Named ? 2 : 1);
      ExpectOldFileAlone();
    }
  }
}

volatile sig_atomic_t handledUsr1 = 0;

// A signal the program handles itself stays with its handler; the write
// goes on.
TEST_F(PictureFolder, ASignalTheProgramHandlesIsLeftToItsHandler) {
  struct sigaction own {}, previous {};
  own.sa_handler = [](int) { handledUsr1 = 1; };
  ASSERT_EQ(sigaction(SIGUSR1, &own, &previous), 0);
  const std::string error = imagefile::ReplaceFile(Old().string(), [](int fd) {
    raise(SIGUSR1);
    return imagefile::WriteAll(fd, "new", 3);
  }, TempFiles::Named);
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(error, "");
  EXPECT_EQ(handledUsr1, 1);
  EXPECT_EQ(Contents(Old()), "new");
  EXPECT_EQ(Names(), std::set<std::string>{"old.bmp"});
}

// A series of files is replaced all or none: a failure or a signal while
// the second of three is written leaves the earlier three whole.
TEST_F(PictureFolder, ASeriesIsReplacedAllOrNone) {
  const std::vector<std::string> paths = {(folder_ / "a.bmp").string(),
                                          (folder_ / "b.bmp").string(), Old().string()};
  for (const std::string& path : paths) std::ofstream(path, std::ios::binary) << kOldContents;
  const std::set<std::string> names = Names();
  const auto ExpectEarlierSeries = [&] {
    for (const std::string& path : paths) EXPECT_EQ(Contents(path), kOldContents) << path;
    EXPECT_EQ(Names(), names);
  };
  for (const TempFiles temps : kBothWays) {
    SCOPED_TRACE(WayName(temps));
    const std::string failed = imagefile::ReplaceFiles(paths, [](std::size_t k, int fd) {
      return k == 1 ? "Out of paint" : imagefile::WriteAll(fd, "new", 3);
    }, temps);
    EXPECT_EQ(failed, "cannot write " + paths[1] + ": Out of paint");
    ExpectEarlierSeries();

    const int status = InChild([&] {
      imagefile::ReplaceFiles(paths, [](std::size_t k, int fd) {
        if (k == 1) raise(SIGTERM);
        return imagefile::WriteAll(fd, "new", 3);
      }, temps);
      return 0;
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    ExpectEarlierSeries();
  }
  const auto writeNew = [](std::size_t, int fd) { return imagefile::WriteAll(fd, "new", 3); };
  EXPECT_EQ(imagefile::ReplaceFiles(paths, writeNew), "");
  for (const std::string& path : paths) EXPECT_EQ(Contents(path), "new") << path;
  EXPECT_EQ(Names(), names);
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
  const imagefile::PictureWrite written = imagefile::WritePicture(Filled(500, 500, 3), old.string());
  const std::set<std::string> names = Names(disk);
  const std::string contents = Contents(old);
  umount(disk.c_str());
  EXPECT_FALSE(written.written);
  EXPECT_EQ(written.error, "cannot write " + old.string() + ": No space left on device");
  EXPECT_EQ(contents, kOldContents);
  EXPECT_EQ(names, std::set<std::string>{"old.bmp"});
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
        all &= imagefile::WritePicture(Filled(300, 200, static_cast<std::uint8_t>(writer * 30)),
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

// A picture the PNG encoder refuses gives the error text and no bytes;
// nothing is printed.
TEST(PictureEncoding, APngErrorIsKeptNotPrinted) {
  ::testing::internal::CaptureStderr();
  const imagefile::EncodedPicture encoded = imagefile::EncodePicture(image::TBitmap{}, imagefile::PictureFormat::Png);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "");
  EXPECT_EQ(encoded.error, "a PNG needs at least one pixel");
  EXPECT_TRUE(encoded.bytes.empty());
}

}  // namespace
