// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a path to be written names once its symbolic links are followed: a
// file to create or replace, a FIFO or a character device to write into,
// or something that must not be written at all.

#include <sys/types.h>

#include <string>

namespace imagefile {

struct FileTarget {
  enum class Kind {
    NewFile,   // nothing there yet (a dangling link's target included)
    File,      // a regular file, replaced as a whole
    Stream,    // a FIFO or a character device, written into as it is
    Refused,   // a folder, a socket, a block device, or the path fails
  };
  Kind kind = Kind::Refused;
  // Where the links lead, the name to create or replace; for any other
  // node the path as given, which the kernel follows.
  std::string path;
  mode_t mode = 0;     // the permissions a new or replacing file gets
  std::string problem; // why it is refused
};

// Follows the links of the path's last part, so that a link stays a link
// and its target is written, whether that exists or not. A replacing file
// keeps the old file's permissions without setuid and setgid; a new one
// gets those of a newly created file under the umask.
FileTarget FindTarget(const std::string& path);

}  // namespace imagefile
