// SPDX-License-Identifier: GPL-3.0-or-later
// render --animate P=FROM:TO --frames N: the frames of a family of surfaces,
// frame k the single picture with the parameter at FROM + k (TO - FROM) /
// (N - 1), written as the turntable writes its frames: PNG frames byte for
// byte, a GIF close to them; a failing frame names its value and writes
// nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "support/CommandRun.h"
#include "support/GifReader.h"
#include "support/PictureReader.h"
#include "support/TempFolder.h"

namespace {

using testing_support::FileBytes;
using testing_support::RenderWith;
using testing_support::RgbPicture;

// Dini's surface, a = 1, its b = N the twist (Wikipedia, "Dini's surface").
const std::vector<std::string> kDini = {
    "--size", "120", "--x", "cos(r)*sin(s)", "--y", "sin(r)*sin(s)", "--z",
    "cos(s)+ln(tan(s/2))+n*r", "--r2", "12.4", "--s1", "0.1", "--s2", "2", "--segm-r", "40"};

// Takes `args` by value, so the shared kDini is not changed, and appends `more` behind it.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The single picture with --n `value`.
std::filesystem::path Single(const testing_support::TempFolder& folder, const std::string& value) {
  // The value is part of the name, so pictures of different values do not overwrite each other in
  // one folder.
  const auto path = folder / ("n-" + value + ".png");
  const auto run = RenderWith(With(kDini, {"--n", value, "-o", path.string()}));
  // EXPECT, not ASSERT, because ASSERT returns without a value and cannot stand in a function that
  // returns a path.
  EXPECT_EQ(run.status, 0) << run.err;
  return path;
}

TEST(AnimateCommand, PngFramesEqualRenderAtEachValueByteForByte) {
  const testing_support::TempFolder folder;
  // The swept frames get a folder of their own, apart from the single pictures they are compared
  // with.
  std::filesystem::create_directory(folder / "frames");
  const auto run = RenderWith(With(
      kDini, {"--animate", "n=0:0.375", "--frames", "4", "-o", (folder / "frames" / "d%d.png").string()}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");  // N is swept, so not warned of as 0
  // Four frames make three steps of 0.375 / 3 = 0.125. These are exact binary fractions, so the
  // typed text and the computed value are the same number and the files can agree to the byte.
  const char* values[] = {"0", "0.125", "0.25", "0.375"};
  for (int k = 0; k < 4; ++k) {
    const std::string name = "d" + std::to_string(k) + ".png";
    EXPECT_EQ(FileBytes((folder / "frames" / name).string()),
              FileBytes(Single(folder, values[k]).string()))
        << name;
  }
  // Numbering starts at 0, so four frames end at d3; a d4 would be one frame too many.
  EXPECT_FALSE(std::filesystem::exists(folder / "frames" / "d4.png"));
  // The frames differ: the parameter does move.
  EXPECT_NE(FileBytes((folder / "frames" / "d0.png").string()),
            FileBytes((folder / "frames" / "d3.png").string()));
}

// With --turntable M as well, frame k is also turned by k * 360 / M
// degrees: each PNG frame is the single picture at its value and its angle.
TEST(AnimateCommand, WithATurntableTheViewTurnsAsTheParameterMoves) {
  const testing_support::TempFolder folder;
  std::filesystem::create_directory(folder / "frames");
  const auto run = RenderWith(With(kDini, {"--animate", "n=0:0.375", "--frames", "4", "--turntable",
                                           "8", "-o", (folder / "frames" / "d%d.png").string()}));
  ASSERT_EQ(run.status, 0) << run.err;
  const char* values[] = {"0", "0.125", "0.25", "0.375"};
  // A turntable of 8 turns the view by 360 / 8 = 45 degrees a frame, starting from 85, the angle
  // frame 0 has without --alfa. With only 4 frames the view stops at 220 and does not complete the
  // circle.
  const char* angles[] = {"85", "130", "175", "220"};
  for (int k = 0; k < 4; ++k) {
    const std::string name = "d" + std::to_string(k) + ".png";
    const auto single = folder / ("turned-" + name);
    const auto alone = RenderWith(
        With(kDini, {"--n", values[k], "--alfa", angles[k], "-o", single.string()}));
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(FileBytes((folder / "frames" / name).string()), FileBytes(single.string())) << name;
  }
}

// Averages one channel over the pixels: it starts at the channel's offset, 0 to 2, and steps by 3.
// Two pixels whose reds are 10 and 20 against 12 and 20 give 2 / 2 = 1. `b` must be at least as
// long as `a`, as only `a` bounds the loop.
double MeanDifference(const RgbPicture& a, const RgbPicture& b, int channel) {
  double sum = 0;
  for (std::size_t i = channel; i < a.rgb.size(); i += 3) sum += std::abs(a.rgb[i] - b.rgb[i]);
  return sum / (a.rgb.size() / 3);
}

// A GIF frame has at most 256 colours, so it cannot be compared byte for byte; the mean difference
// of each channel is bounded instead.
TEST(AnimateCommand, EveryFrameOfA24FrameGifIsWithin2LevelsOfItsPicture) {
  const testing_support::TempFolder folder;
  const auto gif = folder / "dini.gif";
  const auto run =
      RenderWith(With(kDini, {"--animate", "n=0:0.71875", "--frames", "24", "-o", gif.string()}));
  ASSERT_EQ(run.status, 0) << run.err;
  const testing_support::DecodedGif decoded = testing_support::DecodeGif(gif.string());
  // Must stop the test on a mismatch, because the loop indexes 24 decoded pictures.
  ASSERT_EQ(decoded.frames, 24);
  for (int k = 0; k < 24; ++k) {
    char value[16];
    // Each k / 32 has at most five decimals, so ten significant digits print it exactly: k = 1
    // gives 0.03125 and k = 23 gives 0.71875.
    std::snprintf(value, sizeof value, "%.10g", k / 32.0);  // 0.71875 / 23 = 1/32
    RgbPicture full;
    ASSERT_TRUE(testing_support::ReadPng(Single(folder, value).string(), full)) << value;
    // Stops before MeanDifference would read past the end of the shorter picture.
    ASSERT_EQ(decoded.pictures[k].rgb.size(), full.rgb.size());
    for (int channel = 0; channel < 3; ++channel)
      EXPECT_LE(MeanDifference(decoded.pictures[k], full, channel), 2.0)
          << "frame " << k << ", channel " << channel;
  }
}

// Three frames from 1 to -1 take k = 1, 0 and -1, so the square root fails only at the last, frame
// 2 counted from 0. The two frames before it can be painted, and the empty folder shows that they
// leave nothing behind either.
TEST(AnimateCommand, AFailingFrameNamesItsValueAndWritesNothing) {
  const testing_support::TempFolder folder;
  // One name asks for a single file, the other for a file a frame; neither may leave a part of the
  // work.
  for (const std::string name : {"a.gif", "a-%d.png"}) {
    const auto run = RenderWith({"--z", "sqrt(k)*sin(s)", "--animate", "k=1:-1", "--frames", "3",
                                 "--size", "64", "-o", (folder / name).string()});
    EXPECT_EQ(run.status, 1);
    // rfind from position 0 tests for a prefix, leaving the place and the reason after it open.
    EXPECT_EQ(run.err.rfind("tessaline: frame 2 (--k -1): z(r,s) at r = ", 0), 0u) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << name;
  }
}

TEST(AnimateCommand, UsageErrors) {
  const testing_support::TempFolder folder;
  const std::string gif = (folder / "a.gif").string();
  // The "K" row shows that the parameter's letter is case sensitive, and the counts of 1 lie just
  // below the lowest one allowed.
  const struct {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{"--animate", "q=0:1", "--frames", "3", "-o", gif},
       "--animate must be P=FROM:TO with P one of k, n, t and FROM, TO numbers, not \"q=0:1\""},
      {{"--animate", "K=0:1", "--frames", "3", "-o", gif},
       "--animate must be P=FROM:TO with P one of k, n, t and FROM, TO numbers, not \"K=0:1\""},
      {{"--animate", "t=0", "--frames", "3", "-o", gif},
       "--animate must be P=FROM:TO with P one of k, n, t and FROM, TO numbers, not \"t=0\""},
      {{"--animate", "t=a:1", "--frames", "3", "-o", gif},
       "--animate must be P=FROM:TO with P one of k, n, t and FROM, TO numbers, not \"t=a:1\""},
      {{"--animate", "t=0:1", "-o", gif}, "--animate needs --frames N"},
      {{"--frames", "3", "-o", gif}, "--frames needs --animate"},
      {{"--animate", "t=0:1", "--frames", "1", "-o", gif},
       "--frames must be a whole number from 2 to 720, not \"1\""},
      {{"--animate", "t=0:1", "--frames", "3", "--turntable", "1", "-o", gif},
       "--turntable must be a whole number from 2 to 720, not \"1\""},
      {{"--animate", "t=0:1", "--frames", "3"},
       "--animate needs -o with a .gif, .mp4 or .webm name or a frame pattern"},
      {{"--animate", "t=0:1", "--frames", "3", "-o", gif, "--info"},
       "--info reports one run; it cannot go with --animate"},
      {{"--animate", "t=0:1", "--frames", "3", "-o", "a.png"},
       "-o a.png: with --animate the name must end in .gif, .mp4 or .webm or hold one frame "
       "number field such as %03d"},
  };
  for (const auto& c : cases) {
    const auto run = RenderWith(c.args);
    // Status 2 marks a wrong command line, as against 1 for a run that fails while painting.
    EXPECT_EQ(run.status, 2) << c.problem;
    // Only the first line is compared; whatever follows it on stderr is not checked here.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), std::string("tessaline render: ") + c.problem);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
