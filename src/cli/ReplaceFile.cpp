#include "cli/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace cli {
namespace {

// The temporary file's name, where a signal handler can reach it: the
// handler may only use async-signal-safe calls, so it is a plain buffer.
std::array<char, 4096> tempName;
volatile std::sig_atomic_t tempNamed = 0;

constexpr std::array<int, 3> kStoppingSignals = {SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, kStoppingSignals.size()> previousStop;
struct sigaction previousFileSize;

// Only one replacement at a time can own the buffer and the handlers.
std::mutex replacing;

extern "C" void RemoveTempAndResignal(int signal) {
  if (tempNamed) unlink(tempName.data());
  for (std::size_t i = 0; i < kStoppingSignals.size(); ++i)
    if (kStoppingSignals[i] == signal) sigaction(signal, &previousStop[i], nullptr);
  raise(signal);  // delivered once this handler returns, as if it never ran
}

// While it lives, a stopping signal removes the temporary file before it
// acts as it would have, and an exceeded file-size limit makes write()
// fail with EFBIG instead of ending the program.
class SignalGuard {
 public:
  SignalGuard() {
    struct sigaction remove {};
    remove.sa_handler = RemoveTempAndResignal;
    sigemptyset(&remove.sa_mask);
    for (int signal : kStoppingSignals) sigaddset(&remove.sa_mask, signal);
    for (std::size_t i = 0; i < kStoppingSignals.size(); ++i) {
      sigaction(kStoppingSignals[i], nullptr, &previousStop[i]);
      // A signal the program ignores (a background job's SIGINT, nohup's
      // SIGHUP) stays ignored.
      if (previousStop[i].sa_handler != SIG_IGN)
        sigaction(kStoppingSignals[i], &remove, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previousFileSize);
  }
  ~SignalGuard() {
    sigaction(SIGXFSZ, &previousFileSize, nullptr);
    for (std::size_t i = 0; i < kStoppingSignals.size(); ++i)
      sigaction(kStoppingSignals[i], &previousStop[i], nullptr);
  }
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;
};

// The file to replace: a symbolic link's target, so that the link stays.
std::string RealTarget(const std::string& path) {
  std::error_code error;
  const auto target = std::filesystem::canonical(path, error);
  return error ? path : target.string();
}

// The permissions the new file gets: the old file's, or those a newly
// created file gets under the umask.
mode_t NewFileMode(const std::string& target) {
  struct stat old {};
  if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

std::string FolderOf(const std::string& target) {
  const auto slash = target.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : target.substr(0, slash);
}

// The folder's entry for the new name reaches the disk; some file systems
// cannot sync a folder, and the file is in place either way.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Writes, syncs and closes the open temporary file; 0 or an errno value.
int FillAndSync(int fd, mode_t mode, const std::function<int(int)>& fill) {
  int error = fill(fd);
  if (error == 0 && fchmod(fd, mode) != 0) error = errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

int WriteAll(int fd, const void* data, std::size_t size) {
  const char* next = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd, next, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    next += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

int ReplaceFile(const std::string& path, const std::function<int(int fd)>& fill) {
  const std::string target = RealTarget(path);
  const std::string folder = FolderOf(target);
  const auto slash = target.find_last_of('/');
  const std::string pattern =
      target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".XXXXXX";
  if (pattern.size() >= tempName.size()) return ENAMETOOLONG;
  const mode_t mode = NewFileMode(target);

  std::lock_guard<std::mutex> lock(replacing);
  SignalGuard guard;
  std::memcpy(tempName.data(), pattern.c_str(), pattern.size() + 1);
  tempNamed = 1;  // before the file exists, so that no moment leaves it behind
  const int fd = mkostemp(tempName.data(), O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    tempNamed = 0;
    return error;
  }
  int error = FillAndSync(fd, mode, fill);
  if (error == 0 && rename(tempName.data(), target.c_str()) != 0) error = errno;
  if (error != 0) unlink(tempName.data());
  tempNamed = 0;
  if (error == 0) SyncFolder(folder);
  return error;
}

}  // namespace cli
