// SPDX-License-Identifier: GPL-3.0-or-later
// A PNG carries a text under its keyword and gives it back; the pixels are
// those of the same picture without it.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "imagefile/PictureEncoding.h"
#include "imagefile/PictureFile.h"
#include "imagefile/PictureTextRead.h"
#include "support/BlankPicture.h"
#include "support/PictureReader.h"
#include "support/TempFolder.h"

namespace {

// Writes small pictures to a fresh folder with a keyed text, reads the text back through ReadText,
// and compares the decoded pixels with a copy written without one. The reader's result has three
// outcomes that the tests keep apart: a text, no text and no error when the key is absent or the
// text is over the limit, and an error with no text when the file cannot be read as a PNG. Damaged
// files are made by editing the bytes of a properly encoded picture, so they depend on the PNG
// layout.
image::TBitmap Gradient(int width, int height) {
  image::TBitmap picture = testing_support::BlankPicture(width, height);
  // A row holds three bytes per pixel, and the cast wraps modulo 256: at x = 119, y = 29 the sum
  // 862 is stored as 94.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 3 * width; ++x) picture.ScanLine(y)[x] = static_cast<std::uint8_t>(x * 7 + y);
  return picture;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The stream is a temporary, destroyed at the end of the statement, so the bytes are flushed and
  // the file closed before a test reads it.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The text of the PNG file at `path`, read from its one open.
imagefile::PngTextRead ReadText(const std::string& path, std::string_view key, std::size_t maxBytes) {
  imagefile::InputFile file(path, imagefile::InputKinds::Regular);
  // A file that cannot be opened takes the same form as a failed read, so callers check only
  // `error`.
  if (!file.Problem().empty()) return {std::nullopt, file.Problem()};
  return imagefile::ReadPngText("", file, key, maxBytes);
}

class PictureText : public testing::Test {
 protected:
  testing_support::TempFolder folder_;
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
};

TEST_F(PictureText, ComesBackUnderItsKeyWithThePixelsUnchanged) {
  const image::TBitmap picture = Gradient(40, 30);
  // The doubled backslash puts the four characters \x01 in the text, not a control byte. The last
  // text is exactly as long as the limit passed below, which must still let it through.
  const std::string texts[] = {"", "one line", std::string("tessaline-scene 1\nx = \"\\x01\"\n"),
                               "Ωμέγα", std::string(64 * 1024, 'r')};
  for (const std::string& text : texts) {
    ASSERT_TRUE(imagefile::WritePicture(picture, Path("with.png"), imagefile::PictureText{"Key", text}).written);
    const imagefile::PngTextRead read = ReadText(Path("with.png"), "Key", 64 * 1024);
    EXPECT_EQ(read.error, "");
    ASSERT_TRUE(read.text);
    EXPECT_EQ(*read.text, text);
    EXPECT_FALSE(ReadText(Path("with.png"), "Other", 64 * 1024).text);
  }
  ASSERT_TRUE(imagefile::WritePicture(picture, Path("without.png")).written);
  testing_support::RgbPicture with, without;
  // with.png was overwritten on each pass, so it now holds the 64 KiB text.
  ASSERT_TRUE(testing_support::ReadPng(Path("with.png"), with));
  ASSERT_TRUE(testing_support::ReadPng(Path("without.png"), without));
  EXPECT_EQ(with.rgb, without.rgb);
  EXPECT_EQ(ReadText(Path("without.png"), "Key", 100).text, std::nullopt);
}

TEST_F(PictureText, OtherFormatsHaveNoRoomForIt) {
  const image::TBitmap picture = Gradient(5, 4);
  for (const imagefile::PictureFormat format : {imagefile::PictureFormat::Bmp, imagefile::PictureFormat::Ppm})
    EXPECT_EQ(imagefile::EncodePicture(picture, format, imagefile::PictureText{"Key", "text"}).bytes,
              imagefile::EncodePicture(picture, format).bytes);
}

TEST_F(PictureText, ATextLongerThanAskedIsPassedOver) {
  ASSERT_TRUE(
      imagefile::WritePicture(Gradient(4, 4), Path("long.png"), imagefile::PictureText{"Key", std::string(5000, 'a')})
          .written);
  // One byte under the text's length; the empty error shows that this counts as no text, not as a
  // failure.
  const imagefile::PngTextRead read = ReadText(Path("long.png"), "Key", 4999);
  EXPECT_EQ(read.error, "");
  EXPECT_FALSE(read.text);
}

// A figure of /proc/self/status in KiB: VmPeak, VmSize.
long StatusKib(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(name + ":")) return std::stol(line.substr(name.size() + 1));
  // No such line was found; stol above skips the padding before the number and stops at the unit.
  return -1;
}

// A 48 KB file whose text chunk claims 2 GiB: libpng refuses it for its
// length before any room is made for it, with a memory limit and without.
TEST_F(PictureText, AChunkClaimingMoreThanTheCapIsRefusedBeforeRoomIsMade) {
  const imagefile::EncodedPicture png = imagefile::EncodePicture(Gradient(8, 8), imagefile::PictureFormat::Png);
  // 8 bytes of signature, then 4 of length, 4 of type, 13 of data and 4 of checksum make 33.
  std::string forged(png.bytes.begin(), png.bytes.begin() + 33);  // signature and IHDR
  // The explicit length keeps the zeros, at which a plain C string would end; 17 is 4 + 4 + 3 + 5
  // and the literal's own terminator.
  forged += std::string("\x7f\xff\xff\xff" "iTXt" "Key\0\0\0\0\0", 17);
  forged += std::string(48 * 1024, 'r');
  WriteBytes(Path("forged.png"), forged);
  const std::string refusal = "chunk data is too large";

  // VmPeak is a high-water mark, so room reserved and released during the read still shows; 2 GiB
  // would add about 2,097,152 KiB against the 262,144 allowed.
  const long peak = StatusKib("VmPeak");
  const imagefile::PngTextRead read = ReadText(Path("forged.png"), "Key", 64 * 1024);
  EXPECT_NE(read.error.find(refusal), std::string::npos) << read.error;
  EXPECT_FALSE(read.text);
  EXPECT_LT(StatusKib("VmPeak") - peak, 256 * 1024) << "KiB more address space at the peak";

#ifndef __SANITIZE_ADDRESS__  // which reserves far more address space than any limit here
  // The limit is set in a child because it would otherwise bind the rest of the test program.
  const pid_t child = fork();
  if (child == 0) {
    const rlim_t room = static_cast<rlim_t>(StatusKib("VmSize") + 256 * 1024) * 1024;
    const rlimit limit{room, room};
    setrlimit(RLIMIT_AS, &limit);
    const imagefile::PngTextRead capped = ReadText(Path("forged.png"), "Key", 64 * 1024);
    // _exit skips destructors and exit handlers, so the child does not tear down its copy of the
    // fixture; the exit code carries the verdict.
    _exit(capped.error.find(refusal) != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "under the limit: " << status;
#endif
}

TEST_F(PictureText, FilesThatAreNoPngSayWhy) {
  const imagefile::EncodedPicture png = imagefile::EncodePicture(Gradient(8, 8), imagefile::PictureFormat::Png);
  const std::string whole(png.bytes.begin(), png.bytes.end());
  // Twenty bytes end inside the header chunk, just after the width.
  WriteBytes(Path("cut.png"), whole.substr(0, 20));
  WriteBytes(Path("text.png"), "tessaline-scene 1\n");
  std::string flipped = whole;
  // Offset 16 is the width's high byte, so 8 becomes 0x40000008 while the stored checksum stays as
  // it was.
  flipped[16] ^= 0x40;  // the width, under the header's checksum
  WriteBytes(Path("flipped.png"), flipped);
  for (const char* name : {"cut.png", "text.png", "flipped.png"}) {
    const imagefile::PngTextRead read = ReadText(Path(name), "Key", 100);
    EXPECT_NE(read.error, "") << name;
    EXPECT_FALSE(read.text) << name;
  }
  EXPECT_EQ(ReadText(Path("none.png"), "Key", 100).error, "No such file or directory");
  EXPECT_TRUE(imagefile::HasPngSignature(whole.substr(0, 8)));
  EXPECT_FALSE(imagefile::HasPngSignature(whole.substr(0, 7)));
  EXPECT_FALSE(imagefile::HasPngSignature("tessaline-scene 1"));
}

}  // namespace
