// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The signals around writing files. While a WriteSignals lives:
// - an exceeded file-size limit or a FIFO without a reader makes write()
//   fail (EFBIG, EPIPE) instead of ending the program, so that the failure
//   is reported;
// - a signal that would end the program (SIGINT, SIGTERM, SIGHUP, SIGUSR1,
//   SIGALRM, SIGXCPU, ...) first removes the temporary files of its table,
//   then ends the program as it would have. A signal that the program
//   handles itself or ignores is left as it is. Nothing can catch SIGKILL:
//   only a file that has no name yet is safe from it.

#include <csignal>
#include <string>
#include <vector>

namespace imagefile {

// A temporary file's name where a signal handler can read it: `named` is
// set only while a file of that name exists.
struct TempName {
  std::string path;
  volatile std::sig_atomic_t named = 0;
};

class WriteSignals {
 public:
  // The table of `count` names stays in place while this lives.
  WriteSignals(const TempName* names, std::size_t count);
  ~WriteSignals();
  WriteSignals(const WriteSignals&) = delete;
  WriteSignals& operator=(const WriteSignals&) = delete;

 private:
  std::vector<int> handled_;  // the signals given to the handler, at their default before
  struct sigaction previousFileSize_ {}, previousPipe_ {};
};

// Holds back the signals that end the program from the calling thread
// while it lives, for the moments in which a name comes to exist or a
// series of files is put in place: a signal is then delivered after them.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace imagefile
