// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "terminal/ShownText.h"

namespace imagefile {

using terminal::Shown;
namespace {

// One series at a time owns the signal handlers and the umask.
std::mutex replacing;

std::string Failure(const std::string& path, const std::string& cause) {
  return "cannot write " + Shown(path) + ": " + cause;
}

// Writes into a FIFO or a character device: it holds no contents to keep,
// and replacing it would destroy the node. A FIFO waits for its reader.
std::string WriteInto(const std::string& path, const std::function<std::string(int)>& fill) {
  // Without O_CREAT a node that has vanished gives an error, not a new regular file.
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat node {};
  std::string cause;
  if (fstat(fd, &node) != 0)
    cause = std::strerror(errno);
  else if (!S_ISFIFO(node.st_mode) && !S_ISCHR(node.st_mode))
    cause = "Replaced while it was being opened";  // not written blindly
  else
    cause = fill(fd);
  if (close(fd) != 0 && cause.empty()) cause = std::strerror(errno);
  return cause;
}

}  // namespace

std::string WriteAll(int fd, const void* data, std::size_t size) {
  const char* next = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd, next, size);
    if (written < 0) {
      // Interrupted before any byte was taken, so `next` and `size` still hold and the same write
      // is repeated.
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    next += written;
    size -= static_cast<std::size_t>(written);
  }
  return "";
}

FileSeries::FileSeries(const std::vector<std::string>& paths, TempFiles temps)
    : lock_(replacing), paths_(paths), pending_(paths.size(), temps) {
  // A series that a killed run left in these folders is finished or undone
  // before the targets are looked at.
  std::set<std::string> folders;
  for (const std::string& path : paths) folders.insert(FolderPrefix(FindTarget(path).path));
  RecoverSeries(folders);
  for (const std::string& path : paths) {
    targets_.push_back(FindTarget(path));
    if (targets_.back().kind == FileTarget::Kind::Refused) {
      refused_ = Failure(path, targets_.back().problem);
      return;
    }
  }
}

std::string FileSeries::Write(std::size_t k, const std::function<std::string(int fd)>& fill) {
  const FileTarget& target = targets_[k];
  std::string cause;
  if (target.kind == FileTarget::Kind::Stream) {
    cause = WriteInto(target.path, fill);
  } else {
    // With a FIFO as file 1 of three, this becomes {0, 2}, and a failed index of 1 in PutInPlace
    // names paths_[2].
    pendingPaths_.push_back(k);
    cause = pending_.Add(target.path, target.mode, fill);
  }
  return cause.empty() ? "" : Failure(paths_[k], cause);
}

std::string FileSeries::PutInPlace() {
  std::size_t failed = 0;
  const std::string cause = pending_.PutInPlace(failed);
  return cause.empty() ? "" : Failure(paths_[pendingPaths_[failed]], cause);
}

std::string ReplaceFiles(const std::vector<std::string>& paths, const FillFile& fill,
                         TempFiles temps) {
  FileSeries series(paths, temps);
  if (!series.Refused().empty()) return series.Refused();
  for (std::size_t k = 0; k < paths.size(); ++k)
    if (std::string failure = series.Write(k, [&](int fd) { return fill(k, fd); });
        !failure.empty())
      return failure;
  return series.PutInPlace();
}

std::string ReplaceFile(const std::string& path, const std::function<std::string(int fd)>& fill,
                        TempFiles temps) {
  return ReplaceFiles({path}, [&](std::size_t, int fd) { return fill(fd); }, temps);
}

}  // namespace imagefile
