// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The temporary files beside a target: unnamed while they are written where
// the file system allows, named ".tessaline-XXXXXX" (or a name given) in
// the target's folder, each name entered in the signal handler's table the
// moment it exists (see WriteSignals.h).

#include <string>

#include "imagefile/WriteSignals.h"

namespace imagefile {

// An unnamed file in the folder `prefix` ("" or ending in "/"), or -1 where
// the file system has none or the file could not be named later.
int OpenUnnamed(const std::string& prefix);

// A named file in the folder: the name `name` holds, or a random one when
// it holds none; -1 with errno set on failure.
int OpenNamed(const std::string& prefix, TempName& name);

// Gives the unnamed file its name in the folder, the one `name` holds or a
// fresh random one; false with errno set on failure.
bool NameUnnamed(int fd, const std::string& prefix, TempName& name);

}  // namespace imagefile
