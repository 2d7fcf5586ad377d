// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/InputFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace imagefile {
namespace {

// Opens a path for reading, or records in problem_ why it may not be read, and then hands out its
// bytes in order. The constructor judges the kind of file before the open and again after it. Read
// makes a buffer and has ReadInto fill it; ReadInto leaves only a number in failure_, which
// Explain turns into text. That number is an errno or this constant, negative because errno values
// are positive.
constexpr int kWouldWait = -1;

// In the system's words, as the writer refuses them (FileTarget.h).
const char* KindName(mode_t mode) {
  if (S_ISCHR(mode)) return "Is a character device";
  if (S_ISBLK(mode)) return "Is a block device";
  if (S_ISSOCK(mode)) return "Is a socket";
  if (S_ISFIFO(mode)) return "Is a FIFO";
  return "Is not a file";
}

bool Taken(mode_t mode, InputKinds kinds) {
  return S_ISREG(mode) || (kinds != InputKinds::Regular && S_ISFIFO(mode));
}

std::string Refusal(mode_t mode, InputKinds kinds) {
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  return std::string(KindName(mode)) +
         (kinds == InputKinds::Regular ? ", not a regular file" : ", not a regular file or a FIFO");
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

InputFile::InputFile(const std::string& path, InputKinds kinds)
    : waits_(kinds != InputKinds::RegularAndReady) {
  // Under Regular, "-" is a file name like another, and a path that leads to standard input gets
  // no special treatment.
  const bool streams = kinds != InputKinds::Regular;
  struct stat input {}, named {};
  const bool hasInput = fstat(STDIN_FILENO, &input) == 0;
  if (streams && hasInput && path == "-") {
    fd_ = STDIN_FILENO;
    return;
  }
  if (stat(path.c_str(), &named) != 0) {
    problem_ = std::strerror(errno);
    return;
  }
  // Standard input is read through its own descriptor whatever kind it is, and own_ stays false so
  // that the destructor leaves it open.
  if (streams && hasInput && SameFile(named, input)) {  // /dev/stdin, /proc/self/fd/0
    fd_ = STDIN_FILENO;
    return;
  }
  if (!Taken(named.st_mode, kinds)) {  // refused before an open that may wait or act
    problem_ = Refusal(named.st_mode, kinds);
    return;
  }
  // Opening a FIFO to read waits until a writer opens it, unless O_NONBLOCK is given.
  fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (waits_ ? 0 : O_NONBLOCK));
  if (fd_ < 0) {
    problem_ = std::strerror(errno);
    return;
  }
  own_ = true;
  struct stat opened {};
  if (fstat(fd_, &opened) != 0 || !Taken(opened.st_mode, kinds)) {  // changed in between
    problem_ = Refusal(opened.st_mode, kinds);
    close(fd_);
    fd_ = -1;
    own_ = false;
  }
}

InputFile::~InputFile() {
  if (own_) close(fd_);
}

std::optional<std::uintmax_t> InputFile::Size() const {
  struct stat node {};
  if (fd_ < 0 || fstat(fd_, &node) != 0 || !S_ISREG(node.st_mode)) return std::nullopt;
  return static_cast<std::uintmax_t>(node.st_size);
}

long InputFile::ReadInto(char* to, std::size_t size) noexcept {
  if (fd_ < 0) return -1;
  std::size_t got = 0;
  while (got < size) {
    // Standard input was not opened here and may lack O_NONBLOCK, so a poll that returns at once
    // has to come before each read.
    if (!waits_) {
      pollfd ready{fd_, POLLIN, 0};
      const int polled = poll(&ready, 1, 0);
      if (polled < 0 && errno == EINTR) continue;
      if (polled == 0) {
        failure_ = kWouldWait;
        return -1;
      }
    }
    // A pipe may give less than was asked, so the loop goes on to `size` or the end: 4096 bytes
    // and then 904 fill a request for 5000.
    const ssize_t n = read(fd_, to + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failure_ = errno == EAGAIN ? kWouldWait : errno;
      return -1;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<long>(got);
}

// Kept apart from ReadInto, which must not allocate, since making the text may. A problem already
// recorded is not replaced.
void InputFile::Explain() {
  if (!problem_.empty() || failure_ == 0) return;
  problem_ = failure_ == kWouldWait
                 ? "nothing more is there to read yet, and the window does not wait for a writer"
                 : std::strerror(failure_);
}

std::optional<std::string> InputFile::Read(std::size_t size) {
  if (fd_ < 0) return std::nullopt;
  std::string bytes(size, '\0');
  const long got = ReadInto(bytes.data(), size);
  if (got < 0) {
    Explain();
    return std::nullopt;
  }
  // At the end of the file this leaves an empty string, which callers must tell from the nullopt
  // of a failure.
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

}  // namespace imagefile
