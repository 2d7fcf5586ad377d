// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/TempNames.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace imagefile {
namespace {

// Short, so that any name the file system allows can be replaced.
constexpr const char* kTempPattern = ".tessaline-XXXXXX";

std::string OpenableFolder(const std::string& prefix) { return prefix.empty() ? "." : prefix; }

std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Six random letters or digits in place of the pattern's X's; false with
// errno set when the system gives no random bytes.
bool RandomizeName(std::string& path) {
  constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[6];
  if (getrandom(random, sizeof random, 0) != sizeof random) return false;
  for (std::size_t i = 0; i < sizeof random; ++i)
    path[path.size() - sizeof random + i] = kLetters[random[i] % kLetters.size()];
  return true;
}

bool Link(int fd, TempName& name) {
  if (linkat(AT_FDCWD, ProcPath(fd).c_str(), AT_FDCWD, name.path.c_str(), AT_SYMLINK_FOLLOW) != 0)
    return false;
  name.named = 1;
  return true;
}

}  // namespace

// Without /proc an unnamed file could not be named: the named way is taken.
int OpenUnnamed(const std::string& prefix) {
  const int fd = open(OpenableFolder(prefix).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat node {};
  if (stat(ProcPath(fd).c_str(), &node) == 0) return fd;
  close(fd);
  return -1;
}

int OpenNamed(const std::string& prefix, TempName& name) {
  const HeldSignals held;
  int fd = -1;
  if (name.path.empty()) {
    name.path = prefix + kTempPattern;
    fd = mkostemp(name.path.data(), O_CLOEXEC);
  } else {
    fd = open(name.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  }
  if (fd >= 0) name.named = 1;
  return fd;
}

bool NameUnnamed(int fd, const std::string& prefix, TempName& name) {
  const HeldSignals held;
  if (!name.path.empty()) return Link(fd, name);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name.path = prefix + kTempPattern;
    if (!RandomizeName(name.path)) return false;
    if (Link(fd, name)) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace imagefile
