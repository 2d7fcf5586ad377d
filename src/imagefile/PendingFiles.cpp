#include "imagefile/PendingFiles.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

namespace cli {
namespace {

// Short, so that any name the file system allows can be replaced.
constexpr const char* kTempPattern = ".tessaline-XXXXXX";

// The target's folder as a prefix of names: "" or ending in "/".
std::string FolderPrefix(const std::string& target) {
  return target.substr(0, target.find_last_of('/') + 1);
}

std::string OpenableFolder(const std::string& prefix) { return prefix.empty() ? "." : prefix; }

std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// An unnamed file in the folder, or -1 where the file system has none or
// the file could not be named later: without /proc the named way is taken.
int OpenUnnamed(const std::string& prefix) {
  const int fd = open(OpenableFolder(prefix).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat node {};
  if (stat(ProcPath(fd).c_str(), &node) == 0) return fd;
  close(fd);
  return -1;
}

// A named file in the folder, entered in the signal handler's table the
// moment it exists; -1 with errno set on failure.
int OpenNamed(const std::string& prefix, TempName& name) {
  name.path = prefix + kTempPattern;
  const HeldSignals held;
  const int fd = mkostemp(name.path.data(), O_CLOEXEC);
  if (fd >= 0) name.named = 1;
  return fd;
}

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

// Gives the complete unnamed file a fresh name beside its target; false
// with errno set on failure. Called with the signals held back.
bool NameUnnamed(int fd, const std::string& prefix, TempName& name) {
  const std::string from = ProcPath(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name.path = prefix + kTempPattern;
    if (!RandomizeName(name.path)) return false;
    if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, name.path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name.named = 1;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// The folders' entries for the new names reach the disk; some file systems
// cannot sync a folder, and the files are in place either way.
void SyncFolders(const std::set<std::string>& prefixes) {
  for (const std::string& prefix : prefixes) {
    const int fd = open(OpenableFolder(prefix).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    fsync(fd);
    close(fd);
  }
}

}  // namespace

PendingFiles::PendingFiles(std::size_t count, TempFiles temps)
    : temps_(temps), names_(new TempName[count]), signals_(names_.get(), count) {
  files_.reserve(count);
}

PendingFiles::~PendingFiles() {
  for (std::size_t k = 0; k < files_.size(); ++k) {
    if (files_[k].fd >= 0) close(files_[k].fd);  // an unnamed file vanishes with it
    if (names_[k].named) unlink(names_[k].path.c_str());
    names_[k].named = 0;
  }
}

std::string PendingFiles::Add(const std::string& target, mode_t mode,
                              const std::function<std::string(int)>& fill) {
  const std::string prefix = FolderPrefix(target);
  TempName& name = names_[files_.size()];
  File& file = files_.emplace_back(File{target});
  int fd = temps_ == TempFiles::UnnamedWherePossible ? OpenUnnamed(prefix) : -1;
  if (fd < 0) fd = OpenNamed(prefix, name);
  if (fd < 0) return std::strerror(errno);
  if (!name.named) file.fd = fd;
  std::string cause = fill(fd);
  if (cause.empty() && (fchmod(fd, mode) != 0 || fsync(fd) != 0)) cause = std::strerror(errno);
  if (name.named && close(fd) != 0 && cause.empty()) cause = std::strerror(errno);
  return cause;
}

std::string PendingFiles::PutInPlace(std::size_t& failed) {
  std::set<std::string> prefixes;
  {
    const HeldSignals held;
    for (std::size_t k = 0; k < files_.size(); ++k) {
      prefixes.insert(FolderPrefix(files_[k].target));
      if (files_[k].fd < 0) continue;
      if (!NameUnnamed(files_[k].fd, FolderPrefix(files_[k].target), names_[k])) {
        failed = k;
        return std::strerror(errno);
      }
      close(files_[k].fd);
      files_[k].fd = -1;
    }
    for (std::size_t k = 0; k < files_.size(); ++k) {
      if (rename(names_[k].path.c_str(), files_[k].target.c_str()) != 0) {
        failed = k;
        return std::strerror(errno);
      }
      names_[k].named = 0;
    }
  }
  SyncFolders(prefixes);
  return "";
}

}  // namespace cli
