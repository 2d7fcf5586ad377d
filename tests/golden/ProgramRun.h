// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a program in a fresh temporary folder, as a child process without a
// shell, so that arguments such as "r*cos(s)" reach it unchanged.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace golden {

// A unique folder under the system's temporary folder, removed with its
// contents at the end unless Keep() was called.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaline_golden_XXXXXX");
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty() && !keep_) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Empty when the folder could not be made.
  const std::filesystem::path& Path() const { return path_; }
  void Keep() { keep_ = true; }

 private:
  std::filesystem::path path_;
  bool keep_ = false;
};

struct RunResult {
  int status = -1;     // the exit status; -1 when the program did not exit normally
  std::string output;  // what it wrote to stdout and stderr
};

// Runs `program arguments...` with `folder` as its working folder and its
// stdout and stderr collected in folder/output.txt.
inline RunResult RunIn(const std::filesystem::path& folder, const std::string& program,
                       const std::vector<std::string>& arguments) {
  const std::filesystem::path log = folder / "output.txt";
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || chdir(folder.c_str()) != 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0) _exit(127);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  RunResult result;
  int wait_status = 0;
  if (child > 0 && waitpid(child, &wait_status, 0) == child && WIFEXITED(wait_status))
    result.status = WEXITSTATUS(wait_status);
  std::ifstream file(log);
  result.output.assign(std::istreambuf_iterator<char>(file), {});
  return result;
}

}  // namespace golden
