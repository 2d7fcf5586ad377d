// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/PendingFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>

#include "imagefile/TempNames.h"

namespace imagefile {
namespace {

// Writes new files under temporary names and renames them over their targets once all are
// complete. Add is called once for each file, then PutInPlace once; names_ records which temporary
// names exist, and the destructor unlinks those still marked. With two or more files a journal is
// opened at the first Add, committed before the first rename and removed after the last.
void Remove(TempName& name) {
  if (name.named) unlink(name.path.c_str());
  name.named = 0;
}

}  // namespace

// The extra slot, names_[count], is the journal's. signals_ is declared after names_, so it ends
// before the array it was given is freed.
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
  // The slot follows from how many targets came before, so more than `count` calls would run into
  // the journal's slot. A target stays listed even if its file then fails, so PutInPlace must not
  // follow a failed Add.
  TempName& name = names_[targets_.size()];
  targets_.push_back(target);
  if (std::string cause = Enter(target, name.path); !cause.empty()) return cause;
  int fd = temps_ == TempFiles::UnnamedWherePossible ? OpenUnnamed(prefix) : -1;
  const bool unnamed = fd >= 0;
  if (!unnamed) fd = OpenNamed(prefix, name);
  if (fd < 0) return std::strerror(errno);
  std::string cause = fill(fd);
  // The data is synced before any rename, so that a crash cannot leave a target's name on a file
  // whose contents never reached the disk.
  if (cause.empty() && (fchmod(fd, mode) != 0 || fsync(fd) != 0)) cause = std::strerror(errno);
  if (cause.empty() && unnamed && !NameUnnamed(fd, prefix, name)) cause = std::strerror(errno);
  // The descriptor is closed on failure too, but an earlier cause is the one reported.
  if (close(fd) != 0 && cause.empty()) cause = std::strerror(errno);
  return cause;
}

std::string PendingFiles::PutInPlace(std::size_t& failed) {
  std::set<std::string> prefixes;
  for (const std::string& target : targets_) prefixes.insert(FolderPrefix(target));
  failed = 0;
  {
    std::optional<FolderLock> renaming;
    if (journal_.IsOpen()) renaming.emplace(FolderPrefix(targets_[0]));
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
      // The temporary name is gone after the rename; clearing the mark keeps the destructor from
      // unlinking it.
      names_[k].named = 0;
    }
  }
  // The renames must be on the disk before the journal goes, since after that nothing could finish
  // a series cut short.
  SyncFolders(prefixes);
  Remove(names_[count_]);
  return "";
}

}  // namespace imagefile
