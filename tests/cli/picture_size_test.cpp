// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/CommandRun.h"
#include "support/PictureReader.h"
#include "support/TempFolder.h"

namespace {

using testing_support::FileBytes;
using testing_support::RenderWith;
using testing_support::RgbPicture;

// A small grid keeps the larger pictures quick; the picture's size is what
// these tests are about.
const std::vector<std::string> kSmallGrid = {"--segm-r", "12", "--segm-s", "6"};

// The picture is decoded before returning, so each call may overwrite the same picture.png in the
// folder. EXPECT is used because gtest's ASSERT macros cannot return from a function that yields a
// value; after a failed run the caller carries on with whatever was read.
RgbPicture Rendered(const testing_support::TempFolder& folder, std::vector<std::string> args) {
  const std::string path = (folder / "picture.png").string();
  args.insert(args.end(), {"-o", path});
  const auto run = RenderWith(args);
  EXPECT_EQ(run.status, 0) << run.err;
  RgbPicture picture;
  EXPECT_TRUE(testing_support::ReadPng(path, picture)) << path;
  return picture;
}

// Whole files are compared, not decoded pixels, so the encoding has to match byte for byte as
// well. The last set of options also covers the spelling with an equals sign.
TEST(PictureSize, SizeFiveHundredAndAntialiasOneAreTodaysPicture) {
  const testing_support::TempFolder folder;
  const auto path = [&](const char* name) { return (folder / name).string(); };
  ASSERT_EQ(RenderWith({"-o", path("default.png")}).status, 0);
  const std::string today = FileBytes(path("default.png"));
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"--size", "500"}, {"--antialias", "1"},
        {"--size=500", "--antialias=1"}}) {
    std::vector<std::string> args = options;
    args.insert(args.end(), {"-o", path("sized.png")});
    // Each round writes the same sized.png, so a failed run has to stop the test here; otherwise
    // the comparison could read the picture left by the round before.
    ASSERT_EQ(RenderWith(args).status, 0) << options[0];
    EXPECT_EQ(FileBytes(path("sized.png")), today) << options[0];
  }
}

// --size N --antialias K is the K x K block means of --size N*K, per
// channel, rounded half up, computed here pixel by pixel.
TEST(PictureSize, AntialiasIsTheBlockMeanOfTheLargerPicture) {
  const testing_support::TempFolder folder;
  const struct {
    int size, k;
    std::vector<std::string> extra;
  } cases[] = {{500, 2, {}}, {90, 3, kSmallGrid}, {64, 4, {"--alfa", "30", "--beta", "-20"}}};
  for (const auto& c : cases) {
    std::vector<std::string> large = c.extra, small = c.extra;
    large.insert(large.end(), {"--size", std::to_string(c.size * c.k)});
    small.insert(small.end(), {"--size", std::to_string(c.size), "--antialias", std::to_string(c.k)});
    // Both calls write one path, but the declarators are initialised in order, so the large
    // picture is already in memory when the small one replaces its file.
    const RgbPicture big = Rendered(folder, large), shrunk = Rendered(folder, small);
    // The sums below use big.width as the row stride and c.size as the small picture's, so wrong
    // widths would pair up unrelated pixels.
    ASSERT_EQ(big.width, c.size * c.k);
    ASSERT_EQ(shrunk.width, c.size);
    ASSERT_EQ(shrunk.height, c.size);
    // Mismatches are counted and reported once per case: the 500 pixel case alone compares 750,000
    // channel values.
    int differing = 0;
    for (int y = 0; y < c.size; ++y)
      for (int x = 0; x < c.size; ++x)
        for (int channel = 0; channel < 3; ++channel) {
          int sum = 0;
          // Pixel (x, y) of the small picture covers the k x k block whose top left corner is (x *
          // k, y * k) in the large one; with k = 3, pixel (2, 1) covers columns 6 to 8 of rows 3
          // to 5.
          for (int dy = 0; dy < c.k; ++dy)
            for (int dx = 0; dx < c.k; ++dx)
              sum += big.rgb[3 * ((y * c.k + dy) * big.width + x * c.k + dx) + channel];
          // Adding half the divisor before the integer division rounds half up: with k = 2 a sum
          // of 10, mean 2.5, gives (20 + 4) / 8 = 3, and a sum of 9 gives 22 / 8 = 2.
          const int mean = (2 * sum + c.k * c.k) / (2 * c.k * c.k);
          differing += shrunk.rgb[3 * (y * c.size + x) + channel] != mean;
        }
    EXPECT_EQ(differing, 0) << "size " << c.size << ", antialias " << c.k;
  }
}

TEST(PictureSize, SizeSetsThePictureAndItsPixelMapping) {
  const testing_support::TempFolder folder;
  for (const int size : {16, 333, 2000}) {
    const RgbPicture picture = Rendered(folder, {"--size", std::to_string(size)});
    EXPECT_EQ(picture.width, size);
    EXPECT_EQ(picture.height, size);
  }
  // The window, 14 wide, maps onto the painted picture: 1000 pixels here.
  const auto info = RenderWith({"--size", "250", "--antialias", "4", "--info"});
  ASSERT_EQ(info.status, 0) << info.err;
  // Scale and offset count painted pixels, 250 * 4 / 14 = 71.43 and half of 1000, while Width and
  // Height stay those of the saved picture. The closing comma or newline keeps a longer number
  // from matching.
  for (const char* figure : {"\"ScaleX\": 71.42857142857143,", "\"OffsetX\": 500,",
                             "\"OffsetY\": 500,", "\"Width\": 250,", "\"Height\": 250,",
                             "\"Antialias\": 4\n"})
    EXPECT_NE(info.out.find(figure), std::string::npos) << figure << "\n" << info.out;
  // y to follows the square picture at any size.
  const auto window = RenderWith({"--x1=-5", "--size", "1234", "--info"});
  // x runs from -5 to 7, 12 units, so a square picture puts y to at -7 + 12 = 5.
  EXPECT_NE(window.out.find("\"Y2\": 5,"), std::string::npos) << window.out;
}

// A W x H picture: y to = y from + H * (x to - x from) / W, with or without
// the window's edges given, and the picture's mapping keeps the aspect.
TEST(PictureSize, WidthAndHeightSetThePictureAndYTo) {
  const testing_support::TempFolder folder;
  // With the default window, x from -7 to 7 and y from -7, 800x600 gives -7 + 600 * 14 / 800 =
  // 3.5; starting x at -5 leaves 12 units and gives 2. The size must stay the second argument,
  // since args[1] labels the failures.
  const struct {
    std::vector<std::string> args;
    int width, height;
    const char* y2;
  } cases[] = {
      {{"--size", "800x600"}, 800, 600, "\"Y2\": 3.5,"},
      {{"--size", "400x1000"}, 400, 1000, "\"Y2\": 28,"},
      {{"--size", "800x600", "--x1=-5"}, 800, 600, "\"Y2\": 2,"},
      {{"--size", "300x300"}, 300, 300, "\"Y2\": 7,"},
      {{"--size", "200x100", "--antialias", "2"}, 200, 100, "\"Y2\": 0,"},
  };
  for (const auto& c : cases) {
    const RgbPicture picture = Rendered(folder, c.args);
    EXPECT_EQ(picture.width, c.width) << c.args[1];
    EXPECT_EQ(picture.height, c.height) << c.args[1];
    std::vector<std::string> args = c.args;
    args.push_back("--info");
    const auto info = RenderWith(args);
    ASSERT_EQ(info.status, 0) << info.err;
    const std::string size = "\"Width\": " + std::to_string(c.width) + ",\n  \"Height\": " +
                             std::to_string(c.height) + ",";
    for (const std::string& figure : {std::string(c.y2), size})
      EXPECT_NE(info.out.find(figure), std::string::npos) << figure << "\n" << info.out;
    // As many pixels a unit across as up.
    const auto scale = [&](const char* key) {
      const std::size_t at = info.out.find(key);
      const std::size_t value = at + std::string(key).size();
      // stod stops at the first character that is not part of the number, so the rest of the
      // report can stay attached.
      return at == std::string::npos ? 0.0 : std::stod(info.out.substr(value));
    };
    // The tolerance is relative, because the scale changes with the picture: 800 / 14 and 600 /
    // 10.5 are both about 57.14.
    EXPECT_NEAR(scale("\"ScaleX\": "), scale("\"ScaleY\": "), 1e-9 * scale("\"ScaleX\": "))
        << c.args[1];
  }
}

TEST(PictureSize, OutOfRangeValuesAreUsageErrors) {
  // Each problem is a fragment of the message, so most rows give only the quoted value. The rows
  // take both limits from just outside, then malformed spellings and a number too large for 64
  // bits. Where --size and --antialias are each in range, their product is refused: 3000x1000
  // times 3 fails on its 9000 side alone.
  const struct {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{"--size", "15"},
       "--size must be WxH or N, each a whole number from 16 to 8192, not \"15\""},
      {{"--size", "300x15"}, "not \"300x15\""},
      {{"--size", "8193x300"}, "not \"8193x300\""},
      {{"--size", "300x"}, "not \"300x\""},
      {{"--size", "x300"}, "not \"x300\""},
      {{"--size", "300X200"}, "not \"300X200\""},
      {{"--size", "300x200x100"}, "not \"300x200x100\""},
      {{"--size", "300 x 200"}, "not \"300 x 200\""},
      {{"--size", "8193"}, "from 16 to 8192, not \"8193\""},
      {{"--size", "0x10"}, "not \"0x10\""},
      {{"--size", "+500"}, "not \"+500\""},
      {{"--size", "500.0"}, "not \"500.0\""},
      {{"--size="}, "not \"\""},
      {{"--size", "99999999999999999999"}, "not \"99999999999999999999\""},
      {{"--antialias", "0"}, "--antialias must be a whole number from 1 to 4, not \"0\""},
      {{"--antialias", "5"}, "from 1 to 4"},
      {{"--size", "4096", "--antialias", "3"},
       "--size 4096 with --antialias 3 paints 12288 pixels a side; at most 8192"},
      {{"--size", "3000x1000", "--antialias", "3"},
       "--size 3000x1000 with --antialias 3 paints 9000x3000 pixels a side; at most 8192"},
      {{"--size", "-5"}, "not \"-5\""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("--info");
    const auto run = RenderWith(args);
    EXPECT_EQ(run.status, 2) << c.args[0];
    EXPECT_EQ(run.out, "");
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the command's name.
    EXPECT_EQ(run.err.rfind("tessaline render: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
  }
}

}  // namespace
