// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes files so that none is ever destroyed or left half-written.
//
// A path's symbolic links are followed, so that a link stays a link and
// its target is written (a dangling link's target is created). A regular
// file is replaced as one step: the new contents go to a temporary file in
// the same folder (see PendingFiles.h), which is synced and then renamed
// over the target, keeping the old file's permissions but setuid and
// setgid. A FIFO or a character device is written straight into, as cp
// does. A folder, a socket or a block device is refused.
//
// A failure, a full disk, an exceeded file-size limit or a signal leaves
// every target as it was and no temporary file; parallel writers to one
// path leave one writer's whole file. A series that SIGKILL ended is
// finished or undone by the next series made in its folders (see
// SeriesJournal.h).

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "imagefile/FileTarget.h"

#include "imagefile/PendingFiles.h"

namespace imagefile {

// Writes the contents of file `file` to the open descriptor; returns why
// that failed, empty on success.
using FillFile = std::function<std::string(std::size_t file, int fd)>;

// A series of files written one after another, as their contents become
// ready, and put in place together: all of them or, on any failure, none
// (but for FIFOs and devices already written into). Every target is
// checked when the series is made, after a dead run's series in the
// targets' folders has been finished or undone. One series is written at a
// time.
class FileSeries {
 public:
  FileSeries(const std::vector<std::string>& paths, TempFiles temps);
  FileSeries(const FileSeries&) = delete;
  FileSeries& operator=(const FileSeries&) = delete;

  // "cannot write PATH: cause" for the first target refused, else empty.
  const std::string& Refused() const { return refused_; }

  // Writes file k's contents through `fill`; returns "cannot write PATH:
  // cause" on failure, after which the series must be dropped.
  std::string Write(std::size_t k, const std::function<std::string(int fd)>& fill);

  // Puts every file written in place; the same failure text, empty when all
  // are in place.
  std::string PutInPlace();

 private:
  std::unique_lock<std::mutex> lock_;
  const std::vector<std::string>& paths_;
  std::vector<FileTarget> targets_;
  std::string refused_;
  PendingFiles pending_;
  std::vector<std::size_t> pendingPaths_;  // the path of each pending file
};

// Writes the files at `paths` as one series: all of them or, on any
// failure, none (but for FIFOs and devices already written into). Every
// target is checked before anything is written. Returns "cannot write
// PATH: cause" for the first that failed, empty when all are written.
std::string ReplaceFiles(const std::vector<std::string>& paths, const FillFile& fill,
                         TempFiles temps = TempFiles::UnnamedWherePossible);

// The same for one file.
std::string ReplaceFile(const std::string& path, const std::function<std::string(int fd)>& fill,
                        TempFiles temps = TempFiles::UnnamedWherePossible);

// Writes all of `size` bytes to `fd`, going on after partial writes and
// interruptions; returns the system's text for a failure, empty on success.
std::string WriteAll(int fd, const void* data, std::size_t size);

}  // namespace imagefile
