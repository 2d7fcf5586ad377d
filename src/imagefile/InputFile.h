// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a file from outside the program once, from its one open, never
// more than the caller asks for: a scene, a picture's scene, the state kept
// in the configuration folder. Only a regular file is read, or where the
// caller takes them, a FIFO, a pipe or standard input; a device (a link to
// /dev/zero, say), a folder or a socket is refused before it is opened.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace imagefile {

enum class InputKinds {
  Regular,             // a regular file only (the configuration folder's)
  RegularAndStreams,   // also a FIFO or standard input, waited for as cat waits
  RegularAndReady,     // also a FIFO or standard input, but only what is there
                       // already: the window never waits for a writer
};

class InputFile {
 public:
  // Opens `path`; "-", or any name of the program's standard input
  // (/dev/stdin), reads standard input where streams are taken.
  InputFile(const std::string& path, InputKinds kinds);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The file's whole size, for a regular file; nothing for a stream.
  std::optional<std::uintmax_t> Size() const;

  // Why the file cannot be read, in the system's words; empty while it can.
  const std::string& Problem() const { return problem_; }

  // Up to `size` bytes more, fewer only at the end of the file; nothing,
  // with Problem() set, on a failure.
  std::optional<std::string> Read(std::size_t size);

  // The same into `to` without allocating, for a reader inside a C
  // library: how many bytes were read, or -1 on a failure, whose text
  // Problem() gives only after Explain().
  long ReadInto(char* to, std::size_t size) noexcept;
  void Explain();

 private:
  int fd_ = -1;
  bool own_ = false;      // standard input stays open
  bool waits_ = true;     // false: a read that would wait is a failure
  int failure_ = 0;       // errno of the last failed read, -1 for one that would wait
  std::string problem_;
};

}  // namespace imagefile
