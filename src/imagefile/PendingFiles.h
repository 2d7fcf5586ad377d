// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// New files written beside the files they are to replace and put in place
// together once all are complete. A file that is not put in place is
// removed: when the PendingFiles ends, and when a signal ends the program
// (see WriteSignals.h, whose rules hold while a PendingFiles lives). A
// series of more than one file keeps a journal (see SeriesJournal.h), by
// which the next writer finishes or undoes it if even SIGKILL ends the
// program. Each file is closed once it is complete, so that a series of
// any length holds no more than three files open at once (the file being
// written or a folder being synced, the journal, the folder's lock).

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "imagefile/SeriesJournal.h"
#include "imagefile/WriteSignals.h"

namespace imagefile {

enum class TempFiles {
  // Unnamed (O_TMPFILE) while they are written where the file system
  // allows, so that not even SIGKILL leaves a half-written one behind; each
  // is named once it is complete.
  UnnamedWherePossible,
  // Named in the target's folder from the start: the way for a file system
  // without unnamed files.
  Named,
};

class PendingFiles {
 public:
  // Room for `count` files.
  PendingFiles(std::size_t count, TempFiles temps);
  ~PendingFiles();
  PendingFiles(const PendingFiles&) = delete;
  PendingFiles& operator=(const PendingFiles&) = delete;

  // The next new file, for `target`: created in its folder with the
  // permissions `mode`, filled through `fill` (which writes to the open
  // descriptor and returns why that failed, empty on success), synced and
  // closed. Returns the cause of a failure, empty on success.
  std::string Add(const std::string& target, mode_t mode,
                  const std::function<std::string(int fd)>& fill);

  // Renames every file over its target, with the signals held back
  // meanwhile so that none stops a series halfway, and syncs the folders.
  // Returns the cause of a failure, with `failed` the file's number, or
  // empty when all are in place.
  std::string PutInPlace(std::size_t& failed);

 private:
  // The name file k's temporary file takes (its journal entry made first),
  // or "" for a random one.
  std::string Enter(const std::string& target, std::string& temp);

  TempFiles temps_;
  std::size_t count_;
  std::vector<std::string> targets_;
  std::unique_ptr<TempName[]> names_;  // the files', then the journal's
  SeriesJournal journal_;
  WriteSignals signals_;
};

}  // namespace imagefile
