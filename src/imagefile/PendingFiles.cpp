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
// moment it exists: the name given, or a random one when none is; -1 with
// errno set on failure.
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

// Gives the complete unnamed file its name beside its target, the one
// given or a fresh random one; false with errno set on failure.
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

void Remove(TempName& name) {
  if (name.named) unlink(name.path.c_str());
  name.named = 0;
}

}  // namespace

PendingFiles::PendingFiles(std::size_t count, TempFiles temps)
    : temps_(temps), count_(count), names_(new TempName[count + 1]),
      signals_(names_.get(), count + 1) {
  targets_.reserve(count);
}

PendingFiles::~PendingFiles() {
  for (std::size_t k = 0; k <= count_; ++k) Remove(names_[k]);  // the journal last
}

std::string PendingFiles::Enter(const std::string& target, std::string& temp) {
  if (count_ < 2) return "";  // one file is put in place by one rename
  if (!journal_.IsOpen())
    if (std::string cause = journal_.Open(FolderPrefix(target), names_[count_]); !cause.empty())
      return cause;
  return journal_.Enter(target, temp);
}

std::string PendingFiles::Add(const std::string& target, mode_t mode,
                              const std::function<std::string(int)>& fill) {
  const std::string prefix = FolderPrefix(target);
  TempName& name = names_[targets_.size()];
  targets_.push_back(target);
  if (std::string cause = Enter(target, name.path); !cause.empty()) return cause;
  int fd = temps_ == TempFiles::UnnamedWherePossible ? OpenUnnamed(prefix) : -1;
  const bool unnamed = fd >= 0;
  if (!unnamed) fd = OpenNamed(prefix, name);
  if (fd < 0) return std::strerror(errno);
  std::string cause = fill(fd);
  if (cause.empty() && (fchmod(fd, mode) != 0 || fsync(fd) != 0)) cause = std::strerror(errno);
  if (cause.empty() && unnamed && !NameUnnamed(fd, prefix, name)) cause = std::strerror(errno);
  if (close(fd) != 0 && cause.empty()) cause = std::strerror(errno);
  return cause;
}

std::string PendingFiles::PutInPlace(std::size_t& failed) {
  std::set<std::string> prefixes;
  for (const std::string& target : targets_) prefixes.insert(FolderPrefix(target));
  failed = 0;
  {
    const HeldSignals held;
    if (journal_.IsOpen()) {
      // Every name must be on the disk before the mark that they are all
      // to be put in place.
      SyncFolders(prefixes);
      if (std::string cause = journal_.Commit(); !cause.empty()) return cause;
    }
    for (std::size_t k = 0; k < targets_.size(); ++k) {
      if (rename(names_[k].path.c_str(), targets_[k].c_str()) != 0) {
        failed = k;
        const std::string cause = std::strerror(errno);
        // Past the mark, the rest is the journal's to finish: kept for the
        // next writer, not removed.
        if (journal_.IsOpen())
          for (std::size_t i = 0; i <= count_; ++i) names_[i].named = 0;
        return cause;
      }
      names_[k].named = 0;
    }
  }
  SyncFolders(prefixes);
  Remove(names_[count_]);
  return "";
}

}  // namespace cli
