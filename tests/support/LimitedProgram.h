// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the built program (TESSALINE_PROGRAM) as a child process under
// limits of the system's: file size, address space, stack, processes, and
// as another user.

#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct Ran {
  int status;  // the wait status
  std::string err;
};

// Who runs the program, for a limit on processes, which counts a user's.
struct RunAs {
  uid_t user;
  gid_t group;
};

// Runs the program with `args`; stdout goes to `out` (a descriptor), the
// environment gets `env` ("NAME=value", or "NAME" to remove it), and the
// file-size limit is `fileLimit` bytes, the address space `memoryLimit`
// bytes, the stack `stackLimit` bytes and the user's processes and threads
// `processLimit`, each when not 0; it runs as `as` when given.
inline Ran Program(const std::vector<std::string>& args, int out,
                   const std::vector<std::string>& env = {}, rlim_t fileLimit = 0,
                   rlim_t memoryLimit = 0, rlim_t stackLimit = 0, rlim_t processLimit = 0,
                   std::optional<RunAs> as = std::nullopt,
                   const std::string& program = TESSALINE_PROGRAM) {
  char errName[] = "/tmp/tessaline_stderr_XXXXXX";
  const int errFd = mkstemp(errName);
  const pid_t child = fork();
  if (child == 0) {
    dup2(out, 1);
    dup2(errFd, 2);
    for (const std::string& e : env)
      e.find('=') == std::string::npos ? unsetenv(e.c_str()) : putenv(strdup(e.c_str()));
    const std::pair<int, rlim_t> limits[] = {{RLIMIT_FSIZE, fileLimit},
                                             {RLIMIT_AS, memoryLimit},
                                             {RLIMIT_STACK, stackLimit},
                                             {RLIMIT_NPROC, processLimit}};
    for (const auto& [resource, value] : limits) {
      const rlimit limit{value, value};
      if (value) setrlimit(resource, &limit);
    }
    if (as && (setgroups(0, nullptr) != 0 || setgid(as->group) != 0 || setuid(as->user) != 0))
      _exit(126);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(errFd);
  std::ifstream file(errName);
  const std::string err((std::istreambuf_iterator<char>(file)), {});
  unlink(errName);
  return {status, err};
}

inline int Exit(const Ran& run) { return WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1; }

}  // namespace testing_support
