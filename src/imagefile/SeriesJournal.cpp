// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/SeriesJournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "imagefile/ReplaceFile.h"
#include "imagefile/TempNames.h"

namespace imagefile {
namespace {

constexpr std::string_view kHeading = "tessaline series 1\n";
constexpr std::string_view kPutInPlace = "put in place";
constexpr std::string_view kJournalStart = ".tessaline-";  // as TempNames' names
constexpr std::size_t kRandomLetters = 6;
// Far more than the longest series of the longest paths.
constexpr off_t kMaxJournalBytes = off_t{64} << 20;

std::string OpenableFolder(const std::string& prefix) { return prefix.empty() ? "." : prefix; }

std::string TempOf(const std::string& target, const std::string& stem, std::size_t k) {
  return FolderPrefix(target) + stem + "-" + std::to_string(k);
}

// A journal's name: ".tessaline-" and six letters or digits, as mkostemp
// makes them.
bool IsJournalName(std::string_view name) {
  if (name.size() != kJournalStart.size() + kRandomLetters || !name.starts_with(kJournalStart))
    return false;
  for (const char c : name.substr(kJournalStart.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// What a dead run's journal says: its targets, and whether they were
// being put in place. Nothing when the file is no journal.
struct JournalRead {
  std::vector<std::string> targets;
  bool putInPlace = false;
};

std::optional<JournalRead> ReadJournal(int fd, off_t size) {
  std::string text(static_cast<std::size_t>(size), '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  if (!text.starts_with(kHeading)) return std::nullopt;
  JournalRead journal;
  // Only whole entries count: the last may have been cut off by the end.
  for (std::size_t at = kHeading.size(); at < text.size();) {
    const std::size_t end = text.find('\0', at);
    if (end == std::string::npos) break;
    const std::string_view entry = std::string_view(text).substr(at, end - at);
    if (entry == kPutInPlace) {
      journal.putInPlace = true;
      break;
    }
    if (!entry.starts_with('/')) return std::nullopt;
    journal.targets.emplace_back(entry);
    at = end + 1;
  }
  return journal;
}

// A temporary file this user's run made; not followed if it is a link.
bool IsOwnFile(const std::string& path) {
  struct stat node {};
  return lstat(path.c_str(), &node) == 0 && S_ISREG(node.st_mode) && node.st_uid == geteuid();
}

void FinishOrUndo(const JournalRead& journal, const std::string& stem) {
  std::set<std::string> prefixes;
  for (std::size_t k = 0; k < journal.targets.size(); ++k) {
    const std::string& target = journal.targets[k];
    const std::string temp = TempOf(target, stem, k);
    if (!IsOwnFile(temp)) continue;  // already renamed, or never made
    if (journal.putInPlace) {
      rename(temp.c_str(), target.c_str());
      prefixes.insert(FolderPrefix(target));
    } else {
      unlink(temp.c_str());
    }
  }
  SyncFolders(prefixes);
}

// The journal at `path`, if it is one that no live run holds.
void Recover(const std::string& prefix, const std::string& name) {
  const std::string path = prefix + name;
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat node {}, named {};
  // Locked, it must still be the file of that name: another run may have
  // recovered and removed it meanwhile.
  if (fstat(fd, &node) == 0 && S_ISREG(node.st_mode) && node.st_uid == geteuid() &&
      node.st_size <= kMaxJournalBytes && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      lstat(path.c_str(), &named) == 0 && named.st_ino == node.st_ino &&
      named.st_dev == node.st_dev) {
    if (const std::optional<JournalRead> journal = ReadJournal(fd, node.st_size)) {
      const FolderLock renaming(prefix);
      FinishOrUndo(*journal, name);
      unlink(path.c_str());
    }
  }
  close(fd);
}

}  // namespace

std::string FolderPrefix(const std::string& path) {
  return path.substr(0, path.find_last_of('/') + 1);
}

void SyncFolders(const std::set<std::string>& prefixes) {
  for (const std::string& prefix : prefixes) {
    const int fd = open(OpenableFolder(prefix).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    fsync(fd);
    close(fd);
  }
}

FolderLock::FolderLock(const std::string& prefix)
    : fd_(open(OpenableFolder(prefix).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ >= 0) flock(fd_, LOCK_EX);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}

SeriesJournal::~SeriesJournal() {
  if (fd_ >= 0) close(fd_);
}

std::string SeriesJournal::Open(const std::string& prefix, TempName& name) {
  std::string cause = Create(prefix, name);
  if (!cause.empty() && fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  return cause;
}

std::string SeriesJournal::Create(const std::string& prefix, TempName& name) {
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return std::strerror(errno);
  folder_ = std::string(cwd) + (cwd[1] ? "/" : "");
  // Locked and headed before it has a name where the file system allows;
  // elsewhere a recovering run that looks in before the lock finds no
  // heading and leaves the file alone. Where the file system has no locks,
  // no run can take the journal for a dead one's either.
  fd_ = OpenUnnamed(prefix);
  const bool unnamed = fd_ >= 0;
  if (!unnamed) fd_ = OpenNamed(prefix, name);
  if (fd_ < 0) return std::strerror(errno);
  flock(fd_, LOCK_EX);
  if (std::string cause = WriteAll(fd_, kHeading.data(), kHeading.size()); !cause.empty())
    return cause;
  if (unnamed && !NameUnnamed(fd_, prefix, name)) return std::strerror(errno);
  stem_ = name.path.substr(prefix.size());
  return "";
}

std::string SeriesJournal::Enter(const std::string& target, std::string& temp) {
  const std::string absolute = target.starts_with('/') ? target : folder_ + target;
  const std::string entry = absolute + '\0';
  if (std::string cause = WriteAll(fd_, entry.data(), entry.size()); !cause.empty()) return cause;
  temp = TempOf(target, stem_, entered_++);
  return "";
}

std::string SeriesJournal::Commit() {
  const std::string mark = std::string(kPutInPlace) + '\0';
  if (std::string cause = WriteAll(fd_, mark.data(), mark.size()); !cause.empty()) return cause;
  return fsync(fd_) == 0 ? "" : std::strerror(errno);
}

void RecoverSeries(const std::set<std::string>& prefixes) {
  for (const std::string& prefix : prefixes) {
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(OpenableFolder(prefix).c_str()),
                                                     closedir);
    if (!folder) continue;
    std::vector<std::string> journals;  // read first: recovering changes the folder
    while (const dirent* entry = readdir(folder.get()))
      if (IsJournalName(entry->d_name)) journals.emplace_back(entry->d_name);
    for (const std::string& name : journals) Recover(prefix, name);
  }
}

}  // namespace imagefile
