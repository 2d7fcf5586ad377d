// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/FileTarget.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace imagefile {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

FileTarget Refused(const std::string& path, std::string problem) {
  return {FileTarget::Kind::Refused, path, 0, std::move(problem)};
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

FileTarget Classify(const std::string& path, const struct stat& node) {
  using Kind = FileTarget::Kind;
  if (S_ISREG(node.st_mode))
    return {Kind::File, path, node.st_mode & 07777 & ~mode_t{S_ISUID | S_ISGID}, ""};
  if (S_ISFIFO(node.st_mode) || S_ISCHR(node.st_mode)) return {Kind::Stream, path, 0, ""};
  if (S_ISDIR(node.st_mode)) return Refused(path, std::strerror(EISDIR));
  if (S_ISSOCK(node.st_mode)) return Refused(path, "Is a socket");
  return Refused(path, "Is a block device");  // the one kind left
}

// The text of the link at `path`, read relative to the link's folder.
bool LinkTarget(std::string& path) {
  char text[PATH_MAX];
  const ssize_t length = readlink(path.c_str(), text, sizeof text);
  if (length < 0) return false;
  if (static_cast<std::size_t>(length) == sizeof text) {
    errno = ENAMETOOLONG;
    return false;
  }
  const std::string target(text, static_cast<std::size_t>(length));
  const bool absolute = !target.empty() && target[0] == '/';
  path = absolute ? target : path.substr(0, path.find_last_of('/') + 1) + target;
  return true;
}

}  // namespace

FileTarget FindTarget(const std::string& path) {
  // What is not a regular file is looked at through its links as the
  // kernel follows them, /proc's links to pipes included, and written or
  // refused by the path given.
  struct stat followed {};
  if (stat(path.c_str(), &followed) == 0 && !S_ISREG(followed.st_mode))
    return Classify(path, followed);
  // A file to replace or create: the name to rename over, at the links' end.
  std::string at = path;
  for (int links = 0;; ++links) {
    struct stat node {};
    if (lstat(at.c_str(), &node) != 0) {
      if (errno == ENOENT) return {FileTarget::Kind::NewFile, at, NewFileMode(), ""};
      return Refused(at, std::strerror(errno));
    }
    if (!S_ISLNK(node.st_mode)) return Classify(at, node);
    if (links == kMaxLinks) return Refused(at, std::strerror(ELOOP));
    if (!LinkTarget(at)) return Refused(at, std::strerror(errno));
  }
}

}  // namespace imagefile
