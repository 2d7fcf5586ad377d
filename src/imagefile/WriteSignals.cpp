// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/WriteSignals.h"

#include <pthread.h>
#include <unistd.h>

namespace imagefile {
namespace {

// The table the handler reads; one WriteSignals at a time sets it.
const TempName* tempNames = nullptr;
std::size_t tempCount = 0;

// The signals whose default action ends the program, but for SIGPIPE and
// SIGXFSZ, which a write turns into errors.
std::vector<int> EndingSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,
                              SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGALRM,   SIGTERM, SIGSTKFLT,
                              SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,    SIGSYS};
  // glibc settles SIGRTMIN and SIGRTMAX at run time, so the real-time signals are added in a loop
  // instead of standing in the list.
  for (int realTime = SIGRTMIN; realTime <= SIGRTMAX; ++realTime) signals.push_back(realTime);
  return signals;
}

// Runs in signal context: `named` is tested first, because a path may be empty or still being
// filled in while it is 0.
extern "C" void RemoveTempsAndEnd(int signal) {
  for (std::size_t i = 0; i < tempCount; ++i)
    if (tempNames[i].named) unlink(tempNames[i].path.c_str());
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  // Back to the default before raise(), or the raised signal would enter this handler again
  // instead of ending the program.
  sigaction(signal, &byDefault, nullptr);
  raise(signal);  // delivered once this handler returns, and ends the program
}

sigset_t SetOf(const std::vector<int>& signals) {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : signals) sigaddset(&set, signal);
  return set;
}

}  // namespace

WriteSignals::WriteSignals(const TempName* names, std::size_t count) {
  tempNames = names;
  tempCount = count;
  const std::vector<int> ending = EndingSignals();
  struct sigaction remove {};
  remove.sa_handler = RemoveTempsAndEnd;
  // With every ending signal in the mask, a second one cannot interrupt the removal in the thread
  // that runs it.
  remove.sa_mask = SetOf(ending);
  for (int signal : ending) {
    struct sigaction previous {};
    // With SA_SIGINFO the action is held in sa_sigaction, so sa_handler alone does not tell
    // whether the program has a handler of its own.
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL ||
        (previous.sa_flags & SA_SIGINFO))
      continue;
    if (sigaction(signal, &remove, nullptr) == 0) handled_.push_back(signal);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previousFileSize_);
  sigaction(SIGPIPE, &ignore, &previousPipe_);
}

WriteSignals::~WriteSignals() {
  sigaction(SIGPIPE, &previousPipe_, nullptr);
  sigaction(SIGXFSZ, &previousFileSize_, nullptr);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  for (int signal : handled_) sigaction(signal, &byDefault, nullptr);
  // Cleared only after the handlers are gone, so that none is installed over an empty table.
  tempNames = nullptr;
  tempCount = 0;
}

HeldSignals::HeldSignals() {
  const sigset_t ending = SetOf(EndingSignals());
  pthread_sigmask(SIG_BLOCK, &ending, &previous_);
}

// Puts the saved mask back instead of unblocking the set: a signal blocked before, as by an outer
// HeldSignals, stays blocked.
HeldSignals::~HeldSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace imagefile
