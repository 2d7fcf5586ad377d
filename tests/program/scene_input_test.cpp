// SPDX-License-Identifier: GPL-3.0-or-later
// `render --scene` from a FIFO or a pipe, as a shell passes them: the
// scene or picture is read once as it is written, never opened again.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

namespace {

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void WriteAndClose(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(fd);
}

// The program's exit status with `args`, standard input read from `in`
// (a descriptor, closed here) when it is not -1; a run still going after
// half a minute is ended by SIGALRM, so that a hang fails the test.
int ExitOf(const std::vector<std::string>& args, int in = -1) {
  const pid_t child = fork();
  if (child == 0) {
    if (in >= 0) dup2(in, STDIN_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    alarm(30);
    std::vector<char*> argv{const_cast<char*>(TESSALINE_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(TESSALINE_PROGRAM, argv.data());
    _exit(127);
  }
  if (in >= 0) close(in);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(SceneInput, APictureOrASceneComesThroughAFifoOrAPipe) {
  const testing_support::TempFolder folder;
  const auto path = [&](const std::string& name) { return (folder / name).string(); };
  ASSERT_EQ(ExitOf({"render", "--alfa", "40", "--grid", "-o", path("a.png"),
                    "--save-scene", path("a.tess")}),
            0);
  for (const char* scene : {"a.png", "a.tess"}) {
    const std::string bytes = FileBytes(folder / scene);
    ASSERT_EQ(ExitOf({"render", "--scene", path(scene), "-o", path("expected.png")}), 0);
    const std::string expected = FileBytes(folder / "expected.png");

    const std::string fifo = path(std::string(scene) + ".fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { WriteAndClose(open(fifo.c_str(), O_WRONLY | O_CLOEXEC), bytes); });
    EXPECT_EQ(ExitOf({"render", "--scene", fifo, "-o", path("fifo.png")}), 0) << scene;
    writer.join();
    EXPECT_TRUE(FileBytes(folder / "fifo.png") == expected) << scene;

    for (const char* name : {"-", "/dev/stdin"}) {
      int ends[2];
      ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);  // no child holds the write end
      std::thread piped([&, end = ends[1]] { WriteAndClose(end, bytes); });
      EXPECT_EQ(ExitOf({"render", "--scene", name, "-o", path("piped.png")}, ends[0]), 0)
          << scene << " " << name;
      piped.join();
      EXPECT_TRUE(FileBytes(folder / "piped.png") == expected) << scene << " " << name;
      std::filesystem::remove(folder / "piped.png");
    }
  }
}

}  // namespace
