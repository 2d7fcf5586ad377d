// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/CommandRun.h"
#include "support/FarSideways.h"
#include "support/GifReader.h"
#include "support/PictureReader.h"
#include "support/TempFolder.h"

namespace {

using testing_support::DecodedGif;
using testing_support::DecodeGif;
using testing_support::FileBytes;
using testing_support::RenderWith;
using testing_support::RgbPicture;

// A failed read is recorded but does not stop the caller, which gets the picture as it stands.
// Code that indexes into the result has to check its size first.
RgbPicture ReadPicture(const std::filesystem::path& path) {
  RgbPicture picture;
  EXPECT_TRUE(testing_support::ReadPng(path.string(), picture)) << path;
  return picture;
}

// render --alfa ANGLE with the other options.
std::filesystem::path Single(const testing_support::TempFolder& folder,
                             std::vector<std::string> args, const std::string& angle) {
  // The angle is part of the name, so pictures at different angles stay apart, while a second call
  // with the same angle in the same folder replaces the first picture.
  const auto path = folder / ("alfa-" + angle + ".png");
  // args is a copy, so callers can pass the same option list for one angle after another.
  args.insert(args.end(), {"--alfa", angle, "-o", path.string()});
  const auto run = RenderWith(args);
  EXPECT_EQ(run.status, 0) << run.err;
  return path;
}

TEST(TurntableCommand, PngFramesEqualRenderAtEachAngleByteForByte) {
  const testing_support::TempFolder folder;
  // The folder is made beforehand because the command does not create a missing one. It also keeps
  // the series apart from the single pictures.
  std::filesystem::create_directory(folder / "frames");
  // Both sides share these options. --alfa is left out because the turntable takes the starting
  // angle and a single render takes its own.
  const std::vector<std::string> options = {"--size", "120", "--antialias", "2", "--x", "sin(r)*(3+cos(s))"};
  std::vector<std::string> args = options;
  // Eight frames from 10 degrees are 360 / 8 = 45 apart, which gives the angles listed below, from
  // 10 to 325.
  args.insert(args.end(), {"--alfa", "10", "--turntable", "8", "-o",
                           (folder / "frames" / "spin-%02d.png").string()});
  const auto run = RenderWith(args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");  // no progress line unless asked
  const char* angles[] = {"10", "55", "100", "145", "190", "235", "280", "325"};
  for (int k = 0; k < 8; ++k) {
    char name[32];
    // Builds the name from the same pattern as the command, counting from 0, so frame 3 is
    // spin-03.png at 145 degrees.
    std::snprintf(name, sizeof name, "spin-%02d.png", k);
    EXPECT_EQ(FileBytes((folder / "frames" / name).string()),
              FileBytes(Single(folder, options, angles[k]).string()))
        << name;
  }
  // A ninth frame would stand at 370 degrees and repeat the first.
  EXPECT_FALSE(std::filesystem::exists(folder / "frames" / "spin-08.png"));
}

// Averages the absolute difference of one channel over the pixels. The values lie as R, G, B in
// turn, so the loop starts at channel and steps by 3. a must not be empty and b must be at least
// as long as a. Two pixels with reds 10 and 20 against 12 and 20 give 1.
double MeanDifference(const RgbPicture& a, const RgbPicture& b, int channel) {
  double sum = 0;
  for (std::size_t i = channel; i < a.rgb.size(); i += 3) sum += std::abs(a.rgb[i] - b.rgb[i]);
  return sum / (a.rgb.size() / 3);
}

// A GIF against its full-colour pictures: one palette, a loop that never
// ends, delays that add up to the frame rate. The palette is made from a
// sample of the frames when there are many, and from a sample of each
// frame's pixels when it is large (600 px here); the pixels and frames left
// out of it stay as close.
TEST(TurntableCommand, GifHoldsEveryFrameCloseToItsFullColourPicture) {
  const testing_support::TempFolder folder;
  // The loop reads options by position: the size must be at index 1, and --fps, where given, at
  // index 4. Delays are in hundredths of a second. At 30 frames a second the frame ends fall at
  // 3.33, 6.67 and 10, rounded to 3, 7 and 10, so the delays run 3, 4, 3. Rounding each delay
  // alone would give 3 throughout and play too fast.
  const struct {
    std::vector<std::string> options;
    std::vector<int> delays;
  } cases[] = {
      {{"--size", "200"}, std::vector<int>(12, 5)},
      {{"--size", "600"}, std::vector<int>(4, 5)},
      {{"--size", "150", "--antialias", "3", "--fps", "30"}, {3, 4, 3, 3, 4, 3, 3, 4, 3, 3, 4, 3}},
      {{"--size", "100", "--antialias", "4", "--fps", "7", "--beta", "-30"},
       {14, 15, 14, 14, 14, 15, 14, 14, 15, 14, 14, 14}},
      {{"--size", "80", "--antialias", "2", "--segm-r", "60", "--segm-s", "30"},
       std::vector<int>(60, 5)},
  };
  for (const auto& c : cases) {
    // The number of frames is the length of the delay list. It must divide 360, since the angles
    // below are worked out in whole degrees.
    const int frames = static_cast<int>(c.delays.size());
    std::vector<std::string> args = c.options;
    const auto gif = folder / "spin.gif";
    args.insert(args.end(), {"--turntable", std::to_string(frames), "-o", gif.string()});
    const auto run = RenderWith(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const DecodedGif decoded = DecodeGif(gif.string());
    const int size = std::atoi(c.options[1].c_str());
    // The pictures are indexed by frame below, so a wrong count has to stop the test.
    ASSERT_EQ(decoded.frames, frames);
    EXPECT_EQ(decoded.width, size);
    EXPECT_EQ(decoded.height, size);
    EXPECT_TRUE(decoded.loopsForever);
    EXPECT_FALSE(decoded.localPalettes);
    EXPECT_EQ(decoded.delays, c.delays) << c.options[1];
    std::vector<std::string> single = c.options;
    // --fps without --turntable is a usage error, so the option and its value are taken out for
    // the single renders. In the 7 frames a second case --beta -30 moves up and stays.
    if (single.size() > 4 && single[4] == "--fps") single.erase(single.begin() + 4, single.begin() + 6);
    for (int k = 0; k < frames; ++k) {
      // With no --alfa the turntable starts at 85. Twelve frames give 85, 115 and so on up to 415,
      // passed on without bringing it below 360.
      const std::string angle = std::to_string(85 + 360 / frames * k);
      const RgbPicture full = ReadPicture(Single(folder, single, angle));
      // MeanDifference indexes the second picture by the size of the first, so unequal sizes must
      // stop the test here.
      ASSERT_EQ(decoded.pictures[k].rgb.size(), full.rgb.size());
      for (int channel = 0; channel < 3; ++channel)
        EXPECT_LE(MeanDifference(decoded.pictures[k], full, channel), 2.0)
            << "frame " << k << ", channel " << channel << ", " << c.options[1];
    }
  }
}

// A frame that faults (a surface far out along y, seen from exactly 180
// degrees) ends the command with its number, and neither a GIF nor any
// frame file is written.
TEST(TurntableCommand, AFailingFrameWritesNothing) {
  const testing_support::TempFolder folder;
  for (const std::string name : {"spin.gif", "spin-%d.png"}) {
    // Four frames from 90 are 90 degrees apart, so frame 1 is the one at 180. Frame 0 comes before
    // the fault and must still leave no file.
    const auto run = RenderWith({"--alfa", "90", "--y", testing_support::kFarSidewaysY,
                                 "--turntable", "4", "--size", "64", "-o",
                                 (folder / name).string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tessaline: frame 1 (--alfa 180): Invalid floating point operation.\n");
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << name;
  }
  // r-r is 0 for any r, so the logarithm fails in the first frame already, at the starting angle
  // of 85.
  const auto message = RenderWith({"--z", "ln(r-r)", "--turntable", "3", "-o",
                                   (folder / "spin.gif").string()});
  EXPECT_EQ(message.status, 1);
  // rfind with position 0 matches only at the start of the text. The rest of the message gives the
  // point, which is not pinned down.
  EXPECT_EQ(message.err.rfind("tessaline: frame 0 (--alfa 85): z(r,s) at r = ", 0), 0u)
      << message.err;
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// Frame files are written all or none: a frame that cannot be written,
// whether found before the writing (a folder in its place) or halfway
// (its folder is missing), leaves the earlier series whole.
TEST(TurntableCommand, AFrameFileThatCannotBeWrittenLeavesTheEarlierSeriesWhole) {
  const struct {
    bool folderForFrame2;
    std::string error;
  } cases[] = {{false, "No such file or directory"}, {true, "Is a directory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const testing_support::TempFolder folder;
    // The frame number is in the folder name, so frame 2 alone can be made to fail. d2 is left out
    // here and is either missing or made below.
    for (const char* frame : {"d0", "d1", "d3"}) {
      std::filesystem::create_directory(folder / frame);
      std::ofstream(folder / frame / "f.png") << "earlier " << frame;
    }
    // Makes d2 and, inside it, a folder with the name the frame file should have.
    if (c.folderForFrame2) std::filesystem::create_directories(folder / "d2" / "f.png");
    const auto run = RenderWith({"--turntable", "4", "--size", "32", "-o",
                                 (folder / "d%d" / "f.png").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tessaline: cannot write " + (folder / "d2" / "f.png").string() + ": " +
                           c.error + "\n");
    for (const char* frame : {"d0", "d1", "d3"}) {
      EXPECT_EQ(FileBytes((folder / frame / "f.png").string()), std::string("earlier ") + frame);
      // One entry per folder means that no temporary or half-written file stays beside the earlier
      // frame.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / frame), {}), 1);
    }
  }
}

TEST(TurntableCommand, ProgressOnATerminalIsABarOnOneLine) {
  const testing_support::TempFolder folder;
  // The last argument makes the run treat its error output as a terminal. The series test above,
  // without it, expects no progress text.
  const auto run = RenderWith({"--turntable", "3", "--size", "32", "-o",
                               (folder / "spin.gif").string()},
                              true);
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("] 100% 3 of 3 frames\n"), std::string::npos) << run.err;
  // The first newline must be the last character, so the bar is redrawn without starting a new
  // line. For empty output both sides would be equal as well, so the check above is needed to show
  // that there was any.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
}

TEST(TurntableCommand, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{"--turntable", "1", "-o", "a.gif"}, "--turntable must be a whole number from 2 to 720, not \"1\""},
      {{"--turntable", "721", "-o", "a.gif"}, "from 2 to 720, not \"721\""},
      {{"--turntable", "12", "--fps", "0", "-o", "a.gif"}, "--fps must be a whole number from 1 to 50"},
      {{"--turntable", "12", "--fps", "51", "-o", "a.gif"}, "not \"51\""},
      {{"--fps", "20", "-o", "a.png"}, "--fps needs --turntable"},
      {{"--turntable", "12"}, "--turntable needs -o with a .gif, .mp4 or .webm name or a frame pattern"},
      {{"--turntable", "12", "-o", "a.png"}, "-o a.png: with --turntable the name must end in .gif"},
      {{"--turntable", "12", "-o", "a-%d-%d.png"}, "hold one frame number field such as %03d"},
      {{"--turntable", "12", "-o", "a-%03d.txt"}, "-o a-%03d.txt: the frame names must end in one of"},
      {{"--turntable", "12", "-o", "-"}, "--turntable cannot write to stdout"},
      {{"--turntable", "12", "-o", "a.gif", "--info"}, "--info reports one run"},
      {{"-o", "a.gif"}, "(.gif with --turntable)"},
  };
  // Some entries hold just a fragment, such as the refused value, so the problem is looked for
  // anywhere after the fixed prefix. The limits are tried from just outside: 1 and 721 frames, 0
  // and 51 frames a second.
  for (const auto& c : cases) {
    const auto run = RenderWith(c.args);
    EXPECT_EQ(run.status, 2) << c.problem;
    EXPECT_EQ(run.err.rfind("tessaline render: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
  }
}

}  // namespace
