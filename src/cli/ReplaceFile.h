#pragma once
// Replaces a file as one step: the new contents go to a temporary file in
// the same folder, which is synced and then renamed over the target. The
// target is either untouched or the complete new file, also when the write
// fails, the disk fills, a file-size limit is hit or SIGINT, SIGTERM or
// SIGHUP stop the program meanwhile; the temporary file never stays behind.
// Parallel writers to one path leave one writer's whole file.

#include <functional>
#include <string>

namespace cli {

// Fills the temporary file through `fill`, which writes to the open file
// descriptor and returns 0 or an errno value. Returns 0 when the file is in
// place, else the errno value of the failure.
int ReplaceFile(const std::string& path, const std::function<int(int fd)>& fill);

// Writes all of `size` bytes to `fd`, going on after partial writes and
// interruptions; returns 0 or the errno value of the failure.
int WriteAll(int fd, const void* data, std::size_t size);

}  // namespace cli
