// SPDX-License-Identifier: GPL-3.0-or-later
// Scenes on disk: a scene file or a Tessaline PNG opens as the texts and
// draw options it was written from; any other file says why it does not and gives the defaults.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "imagefile/PictureFile.h"
#include "scenefile/SceneFiles.h"
#include "support/BlankPicture.h"
#include "support/TempFolder.h"

namespace {

namespace field = scene::field;
using scene::TPanelTexts;

TPanelTexts OddTexts() {
  TPanelTexts texts = scene::DefaultTexts();
  texts[field::EditAlfa] = "40 ";
  texts[field::EditRovX] = "r # s";
  texts[field::EditRovZ] = "\"s\"\n";
  texts[field::EditSegmS] = "";
  return texts;
}

// Not the defaults, and not all alike, so that a lost or swapped option shows.
constexpr scene::TDrawOptions kOddOptions{.holes = true, .exactHiding = true};

image::TBitmap Picture() {
  return testing_support::BlankPicture(6, 4);
}

// Binary mode writes line ends as given, which the PNG signature's bytes need. The temporary
// stream closes at the end of the statement, so the file is complete when this returns.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class SceneFiles : public testing::Test {
 protected:
  testing_support::TempFolder folder_;
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  // Y to follows from the window, so the scene keeps it as the defaults have it.
  static void ExpectOpened(const scene::TSceneRead& read, const TPanelTexts& texts) {
    ASSERT_TRUE(read.read) << read.error;
    EXPECT_EQ(read.texts, texts);
    EXPECT_EQ(read.options, kOddOptions);
  }
};

TEST_F(SceneFiles, ASavedSceneOpensAsItWasSaved) {
  ASSERT_EQ(scenefile::SaveScene(OddTexts(), kOddOptions, Path("odd.tess")), "");
  ExpectOpened(scenefile::OpenScene(Path("odd.tess")), OddTexts());
}

TEST_F(SceneFiles, APictureOpensAsTheSceneItCarries) {
  ASSERT_TRUE(
      imagefile::WritePicture(Picture(), Path("odd.png"), scenefile::ScenePictureText(OddTexts(), kOddOptions)).written);
  ExpectOpened(scenefile::OpenScene(Path("odd.png")), OddTexts());
  // By its bytes, not its name.
  std::filesystem::rename(Path("odd.png"), Path("odd.tess"));
  ExpectOpened(scenefile::OpenScene(Path("odd.tess")), OddTexts());
}

TEST_F(SceneFiles, WarningsNameTheFile) {
  WriteBytes(folder_ / "a.tess", "tessaline-scene 1\nbackground = red\n");
  const scene::TSceneRead read = scenefile::OpenScene(Path("a.tess"));
  ASSERT_TRUE(read.read);
  EXPECT_EQ(read.warnings,
            std::vector<std::string>{Path("a.tess") + ": line 2: unknown key \"background\" left out"});
}

TEST_F(SceneFiles, WhatCannotBeOpenedSaysWhy) {
  ASSERT_TRUE(imagefile::WritePicture(Picture(), Path("plain.png")).written);
  ASSERT_TRUE(imagefile::WritePicture(Picture(), Path("other.png"), imagefile::PictureText{"Comment", "x"}).written);
  WriteBytes(folder_ / "big.tess", "tessaline-scene 1\n" + std::string(70000, '#'));
  // Sparse: 5 GiB told as its size, not as the part read.
  WriteBytes(folder_ / "huge.tess", "tessaline-scene 1\n");
  std::filesystem::resize_file(folder_ / "huge.tess", std::uintmax_t{5} << 30);
  WriteBytes(folder_ / "bad.tess", "tessaline-scene 1\nalfa 4\n");
  WriteBytes(folder_ / "broken.png", "\x89PNG\r\n\x1a\n and then nothing of one");
  std::filesystem::create_directory(folder_ / "folder.tess");
  const struct {
    const char* name;
    std::string why;
  } cases[] = {
      {"plain.png", "the picture holds no Tessaline scene"},
      {"other.png", "the picture holds no Tessaline scene"},
      {"big.tess", "a scene is at most 64 KB; this is 70018 bytes"},
      {"huge.tess", "a scene is at most 64 KB; this is 5368709120 bytes"},
      {"bad.tess", "line 2: expected key = value"},
      {"missing.tess", "No such file or directory"},
      {"folder.tess", "Is a directory"},
  };
  for (const auto& c : cases) {
    const scene::TSceneRead read = scenefile::OpenScene(Path(c.name));
    EXPECT_FALSE(read.read) << c.name;
    EXPECT_EQ(read.error, "cannot open scene " + Path(c.name) + ": " + c.why);
    EXPECT_EQ(read.texts, scene::DefaultTexts());
    EXPECT_EQ(read.options, scene::TDrawOptions{});
  }
  const scene::TSceneRead broken = scenefile::OpenScene(Path("broken.png"));
  EXPECT_FALSE(broken.read);
  EXPECT_TRUE(broken.error.starts_with("cannot open scene " + Path("broken.png") +
                                       ": not a PNG this program reads: "))
      << broken.error;
}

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

// Standard input is a pipe that holds `bytes` (fewer than a pipe holds)
// for one test; the old one comes back after.
class PipedStandardInput {
 public:
  explicit PipedStandardInput(const std::string& bytes) : saved_(dup(STDIN_FILENO)) {
    int ends[2];
    if (pipe(ends) != 0) return;
    dup2(ends[0], STDIN_FILENO);
    close(ends[0]);
    WriteAndClose(ends[1], bytes);
  }
  ~PipedStandardInput() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

// A scene or a picture comes through a FIFO, or standard input by "-" or
// /dev/stdin, read once as it is written: a picture is not opened twice.
TEST_F(SceneFiles, AFifoOrStandardInputIsReadOnceAsItIsWritten) {
  ASSERT_EQ(scenefile::SaveScene(OddTexts(), kOddOptions, Path("odd.tess")), "");
  ASSERT_TRUE(imagefile::WritePicture(Picture(), Path("odd.png"),
                                scenefile::ScenePictureText(OddTexts(), kOddOptions))
                  .written);
  for (const char* file : {"odd.tess", "odd.png"}) {
    const std::string bytes = FileBytes(folder_ / file);
    const std::string fifo = Path(std::string(file) + ".fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { WriteAndClose(open(fifo.c_str(), O_WRONLY), bytes); });
    ExpectOpened(scenefile::OpenScene(fifo), OddTexts());
    writer.join();
    for (const char* name : {"-", "/dev/stdin"}) {
      const PipedStandardInput input(bytes);
      ExpectOpened(scenefile::OpenScene(name), OddTexts());
    }
  }
}

// An endless device is refused before it is read; a FIFO that nobody writes
// or whose writer has not finished does not hold up the window, which says
// why instead.
TEST_F(SceneFiles, DevicesAreRefusedAndTheWindowWaitsForNoWriter) {
  std::filesystem::create_symlink("/dev/zero", folder_ / "zero.tess");
  std::filesystem::create_symlink("/dev/urandom", folder_ / "random.png");
  for (const char* name : {"zero.tess", "random.png"})
    EXPECT_EQ(scenefile::OpenScene(Path(name)).error,
              "cannot open scene " + Path(name) +
                  ": Is a character device, not a regular file or a FIFO");
  const std::string fifo = Path("a.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const scene::TSceneRead unwritten = scenefile::OpenScene(fifo, imagefile::InputKinds::RegularAndReady);
  EXPECT_FALSE(unwritten.read);
  const int writer = open(fifo.c_str(), O_RDWR);  // a writer that is there but still writing
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "tessaline-scene 1\n", 18), 18);
  EXPECT_EQ(scenefile::OpenScene(fifo, imagefile::InputKinds::RegularAndReady).error,
            "cannot open scene " + fifo +
                ": nothing more is there to read yet, and the window does not wait for a writer");
  close(writer);
  EXPECT_EQ(scenefile::OpenScene(fifo, imagefile::InputKinds::Regular).error,
            "cannot open scene " + fifo + ": Is a FIFO, not a regular file");
}

TEST_F(SceneFiles, ASaveThatCannotBeMadeSaysWhere) {
  std::filesystem::create_directory(folder_ / "folder.tess");
  for (const char* name : {"missing/a.tess", "folder.tess"}) {
    const std::string failure = scenefile::SaveScene(OddTexts(), kOddOptions, Path(name));
    EXPECT_TRUE(failure.starts_with("cannot write " + Path(name) + ": ")) << failure;
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));

  // A scene that could not be opened again is not written.
  TPanelTexts large = OddTexts();
  large[field::EditRovX] = std::string(scene::kMaxSceneBytes, 'r');
  EXPECT_EQ(scenefile::SaveScene(large, kOddOptions, Path("large.tess")),
            "cannot write " + Path("large.tess") + ": the scene takes " +
                std::to_string(scene::WriteScene(large, kOddOptions).size()) +
                " bytes; a scene file holds at most 64 KB");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "large.tess"));
}

}  // namespace
