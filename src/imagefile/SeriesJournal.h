// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The journal of a series of files put in place together, by which the
// next writer into its folders finishes or undoes a series whose program
// was ended by a signal nothing can catch (SIGKILL, the OOM killer's).
//
// The journal is a file ".tessaline-XXXXXX" in the folder of the series'
// first file, locked (flock) by its writer for as long as it lives. It
// holds "tessaline series 1" and a newline, then the absolute path of each
// target followed by a NUL, each entered before the target's temporary
// file ".tessaline-XXXXXX-K" (the journal's name, "-" and the file's
// number) is made beside it; then "put in place" and a NUL, written and
// synced once every file is complete, synced and named, before the first
// rename. A journal nobody locks is a dead run's: with that mark its
// remaining temporary files are renamed over their targets, without it
// they are removed; then the journal itself.

#include <set>
#include <string>

#include "imagefile/WriteSignals.h"

namespace imagefile {

// The target's folder as a prefix of names: "" or ending in "/".
std::string FolderPrefix(const std::string& path);

// The folders' entries reach the disk; some file systems cannot sync a
// folder, and the entries are made either way.
void SyncFolders(const std::set<std::string>& prefixes);

// Holds the lock (flock) of a series' first folder while the series is put
// in place, so that two series of the same names, or a recovery, rename
// one after the other and never among each other. Where the file system
// has no locks, it holds none.
class FolderLock {
 public:
  explicit FolderLock(const std::string& prefix);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

class SeriesJournal {
 public:
  SeriesJournal() = default;
  ~SeriesJournal();  // closes it, which lets the lock go; never removes it
  SeriesJournal(const SeriesJournal&) = delete;
  SeriesJournal& operator=(const SeriesJournal&) = delete;

  bool IsOpen() const { return fd_ >= 0; }

  // Creates the journal in the folder `prefix`, locked and with its heading,
  // its name entered in `name`; returns the cause of a failure.
  std::string Open(const std::string& prefix, TempName& name);

  // Enters the next target and gives the name its temporary file must take;
  // returns the cause of a failure.
  std::string Enter(const std::string& target, std::string& temp);

  // Marks the series as to be put in place and syncs the mark.
  std::string Commit();

 private:
  std::string Create(const std::string& prefix, TempName& name);

  int fd_ = -1;
  std::string stem_;    // the journal's own name, which its temporaries begin with
  std::string folder_;  // the working folder, which relative targets are in
  std::size_t entered_ = 0;
};

// Finishes or undoes every dead run's series whose journal is in one of
// the folders.
void RecoverSeries(const std::set<std::string>& prefixes);

}  // namespace imagefile
