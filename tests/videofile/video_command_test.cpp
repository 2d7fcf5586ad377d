// SPDX-License-Identifier: GPL-3.0-or-later
// Turntables written as video by the command line and read back by FFmpeg's
// own programs, ffprobe and ffmpeg, against the full-colour picture of each
// frame.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "support/FarSideways.h"
#include "support/PictureReader.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

namespace {

using testing_support::FileBytes;
using testing_support::RenderWith;
using testing_support::RunTool;

// The ring torus of Wikipedia's "Torus" article, (R + r cos v) cos u,
// (R + r cos v) sin u, r sin v, with R = 3 and r = 1.
const std::vector<std::string> kTorus = {"--x", "(3+cos(s))*cos(r)", "--y", "(3+cos(s))*sin(r)",
                                         "--z", "sin(s)", "--size", "120"};

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// ffprobe's value of `entry` (as stream=nb_read_frames) for the file.
std::string Probe(const std::filesystem::path& video, const std::string& entry) {
  const auto run = RunTool("ffprobe -v error -count_frames -select_streams v:0 -show_entries " +
                           entry + " -of default=noprint_wrappers=1:nokey=1 " + Quoted(video));
  EXPECT_EQ(run.status, 0) << run.text;
  return run.text.substr(0, run.text.find('\n'));
}

// Every frame ffmpeg decodes, as 24-bit RGB, one after another.
std::string DecodedFrames(const std::filesystem::path& video, const std::filesystem::path& raw) {
  const auto run = RunTool("ffmpeg -v error -y -i " + Quoted(video) +
                           " -f rawvideo -pix_fmt rgb24 " + Quoted(raw));
  EXPECT_EQ(run.status, 0) << run.text;
  return FileBytes(raw.string());
}

double MeanDifference(const std::string& decoded, std::size_t offset,
                      const testing_support::RgbPicture& picture) {
  double sum = 0;
  for (std::size_t i = 0; i < picture.rgb.size(); ++i)
    sum += std::abs(int(static_cast<unsigned char>(decoded[offset + i])) - int(picture.rgb[i]));
  return sum / picture.rgb.size();
}

// Each format at its stated rate, --fps given or not (a video's default is
// 24): ffprobe counts the frames and the duration, and every frame decoded
// is within 3 levels on average of render --alfa at its angle.
TEST(VideoCommand, EveryFrameIsReadBackCloseToItsPicture) {
  const testing_support::TempFolder folder;
  const struct {
    std::string name;
    std::vector<std::string> options, rate;  // the picture's, the video's
    int frames;
    std::string codec, probedRate;
  } cases[] = {
      {"spin.mp4", {}, {}, 8, "h264", "24/1"},
      {"spin.webm", {}, {}, 6, "vp9", "24/1"},
      {"Spin.MP4", {}, {"--fps", "10"}, 5, "h264", "10/1"},
      {"spin.webm", {"--antialias", "2"}, {"--fps", "50"}, 4, "vp9", "50/1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " " + c.probedRate);
    std::vector<std::string> options = kTorus;
    options.insert(options.end(), c.options.begin(), c.options.end());
    std::vector<std::string> args = options;
    args.insert(args.end(), c.rate.begin(), c.rate.end());
    args.insert(args.end(), {"--alfa", "0", "--turntable", std::to_string(c.frames), "-o",
                             (folder / c.name).string()});
    const auto run = RenderWith(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Probe(folder / c.name, "stream=codec_name"), c.codec);
    EXPECT_EQ(Probe(folder / c.name, "stream=nb_read_frames"), std::to_string(c.frames));
    EXPECT_EQ(Probe(folder / c.name, "stream=r_frame_rate"), c.probedRate);
    const double fps = std::stod(c.probedRate);
    EXPECT_NEAR(std::stod(Probe(folder / c.name, "format=duration")), c.frames / fps, 1e-3);

    const std::string decoded = DecodedFrames(folder / c.name, folder / "frames.rgb");
    const std::size_t frameBytes = 120 * 120 * 3;
    ASSERT_EQ(decoded.size(), frameBytes * c.frames);
    for (int k = 0; k < c.frames; ++k) {
      std::vector<std::string> single = options;
      const std::string angle = std::to_string(360 * k / c.frames);
      const auto png = folder / "frame.png";
      single.insert(single.end(), {"--alfa", angle, "-o", png.string()});
      ASSERT_EQ(RenderWith(single).status, 0);
      testing_support::RgbPicture picture;
      ASSERT_TRUE(testing_support::ReadPng(png.string(), picture));
      const double error = MeanDifference(decoded, frameBytes * k, picture);
      EXPECT_LE(error, 3.0) << "frame " << k;
      std::printf("%s frame %d: mean difference %.3f levels\n", c.name.c_str(), k, error);
    }
    std::filesystem::remove(folder / c.name);
  }
}

// The same frames make the same file: the encoders run on one thread in
// bit-exact mode.
TEST(VideoCommand, TheSameRunWritesTheSameBytes) {
  const testing_support::TempFolder folder;
  for (const std::string name : {"a.mp4", "a.webm"}) {
    std::string bytes[2];
    for (std::string& file : bytes) {
      std::vector<std::string> args = kTorus;
      args.insert(args.end(), {"--turntable", "4", "-o", (folder / name).string()});
      ASSERT_EQ(RenderWith(args).status, 0);
      file = FileBytes((folder / name).string());
    }
    EXPECT_FALSE(bytes[0].empty());
    EXPECT_EQ(bytes[0], bytes[1]) << name;
  }
}

// --animate goes through the same frames: ffprobe finds them all.
TEST(VideoCommand, AnimationIsWrittenAsVideo) {
  const testing_support::TempFolder folder;
  const auto video = folder / "grow.mp4";
  const auto run = RenderWith({"--x", "k*sin(r)*(3+cos(s))", "--size", "64", "--animate", "k=1:2",
                               "--frames", "6", "-o", video.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Probe(video, "stream=nb_read_frames"), "6");
  EXPECT_NEAR(std::stod(Probe(video, "format=duration")), 6 / 24.0, 1e-3);
}

// --animate with --turntable as a WebM video: each frame decoded is within
// 3 levels on average of the single picture at its value and its angle.
TEST(VideoCommand, AnAnimationThatTurnsIsReadBackCloseToItsPictures) {
  const testing_support::TempFolder folder;
  const std::vector<std::string> tube = {"--x", "(3+k*cos(s))*cos(r)", "--y", "(3+k*cos(s))*sin(r)",
                                         "--z", "k*sin(s)", "--size", "120", "--alfa", "0"};
  std::vector<std::string> args = tube;
  args.insert(args.end(), {"--animate", "k=0.5:1.5", "--frames", "5", "--turntable", "10", "-o",
                           (folder / "grow.webm").string()});
  const auto run = RenderWith(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string decoded = DecodedFrames(folder / "grow.webm", folder / "frames.rgb");
  const std::size_t frameBytes = 120 * 120 * 3;
  ASSERT_EQ(decoded.size(), frameBytes * 5);
  const char* values[] = {"0.5", "0.75", "1", "1.25", "1.5"};
  for (int k = 0; k < 5; ++k) {
    std::vector<std::string> single = tube;
    const auto png = folder / "frame.png";
    single.insert(single.end(),
                  {"--k", values[k], "--alfa", std::to_string(36 * k), "-o", png.string()});
    ASSERT_EQ(RenderWith(single).status, 0);
    testing_support::RgbPicture picture;
    ASSERT_TRUE(testing_support::ReadPng(png.string(), picture));
    EXPECT_LE(MeanDifference(decoded, frameBytes * k, picture), 3.0) << "frame " << k;
  }
}

// Names and sizes a video cannot have are refused before anything is
// painted, and a frame that faults leaves no file, not even a temporary.
TEST(VideoCommand, WhatCannotBeWrittenLeavesNothing) {
  const testing_support::TempFolder folder;
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--turntable", "4", "-o", (folder / "spin.avi").string()},
       ": -o " + (folder / "spin.avi").string() +
           ": with --turntable the name must end in .gif, .mp4 or .webm or hold one frame number "
           "field such as %03d\n"},
      {{"--turntable", "4", "--size", "121x120", "-o", (folder / "spin.mp4").string()},
       ": -o " + (folder / "spin.mp4").string() +
           ": a video's width and height must both be even, not 121x120\n"},
      {{"--alfa", "90", "--y", testing_support::kFarSidewaysY, "--turntable", "4", "--size", "64",
        "-o", (folder / "spin.mp4").string()},
       ": frame 1 (--alfa 180): Invalid floating point operation.\n"},
      {{"--alfa", "90", "--y", testing_support::kFarSidewaysY, "--turntable", "4", "--size", "64",
        "-o", (folder / "spin.webm").string()},
       ": frame 1 (--alfa 180): Invalid floating point operation.\n"},
  };
  for (const auto& c : cases) {
    const auto run = RenderWith(c.args);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << c.err;
  }
}

}  // namespace
