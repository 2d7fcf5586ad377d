#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/RenderCommand.h"
#include "support/HeadlessProgram.h"
#include "support/PictureReader.h"

namespace {

using testing_support::RgbPicture;

struct Outcome {
  int status;
  std::string out, err;
};

Outcome Render(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = cli::RunRenderCommand(args, out, err);
  return {status, out.str(), err.str()};
}

std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("tessaline_test_" + name);
}

// The picture a Start with the defaults paints through the panel.
RgbPicture DefaultPicture() {
  testing_support::HeadlessProgram program;
  program.Start();
  return testing_support::FromBitmap(program.View().Image->Picture);
}

TEST(RenderCommand, InfoReportsTheDefaultRunsFigures) {
  const Outcome o = Render({"--info"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  const char* expected[] = {
      "\"status\": \"ok\"", "\"text\": \"\"", "\"I\": 23", "\"J\": 13", "\"N\": 231",
      "\"DR\": 0.31399999999994177", "\"DS\": 0.4040000000000873",
      "\"R2\": 6.279999999998836", "\"S1\": 2.599999999998545", "\"Y2\": 7,",
      "\"Light\": [0.4330127018922193", "\"ScaleX\": 35.714285714285715",
      "\"OffsetX\": 250,", "\"R1\": 0,",
      "\"ProjMatrix\": [-0.9961946980917455, -0.03683360850073487, 0.08715574274765832, "
      "-0.4210100716628345, 0, 0.9063077870366499]",
      "\"Eye\": [1.1848489250574845, 13.542885184277603, 6.339273926110492]",
  };
  for (const char* field : expected) EXPECT_NE(o.out.find(field), std::string::npos) << field;
}

struct Failure {
  std::vector<std::string> args;
  int status;
  std::string err;     // start of stderr
  std::string status_json;
};

TEST(RenderCommand, MessagesFaultsAndUsageErrorsHaveTheirStatus) {
  const Failure cases[] = {
      {{"--x", "sin(", "--info"}, 1, "Chybny vyraz\n", "\"status\": \"message\""},
      {{"--x", "sqrt(3-r)", "--r2", "6", "--segm-r", "6", "--info"}, 1,
       "Záporný argument odmocniny\n", "\"text\": \"Záporný argument odmocniny\""},
      {{"--segm-r", "0", "--info"}, 1, "Floating point division by zero.\n",
       "\"status\": \"fault\""},
      {{"--x1", "1e400", "--info"}, 1, "Floating point overflow.\n", "\"status\": \"fault\""},
      {{"--bogus"}, 2, "tessaline render:", ""},
      {{"--alfa"}, 2, "tessaline render:", ""},
      {{"extra"}, 2, "tessaline render:", ""},
  };
  for (const auto& c : cases) {
    const Outcome o = Render(c.args);
    EXPECT_EQ(o.status, c.status) << c.args[0];
    EXPECT_EQ(o.err.rfind(c.err, 0), 0u) << o.err;
    EXPECT_NE(o.out.find(c.status_json), std::string::npos) << o.out;
  }
}

TEST(RenderCommand, AnOptionEndingInEqualsLeavesItsEditEmpty) {
  const Outcome o = Render({"--alfa-light=", "--info"});  // the empty text reads as 0
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("\"Light\": [0.8660254037844386, 0, 0.5]"), std::string::npos) << o.out;
}

TEST(RenderCommand, WindowEditsRecomputeY2BeforeStart) {
  const Outcome o = Render({"--x1=-5", "--info"});
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("\"Y2\": 5,"), std::string::npos) << o.out;
  const Outcome negative = Render({"--x1", "-5", "--y1", "-6", "--info"});
  EXPECT_EQ(negative.status, 0) << negative.err;
  EXPECT_NE(negative.out.find("\"Y2\": 6,"), std::string::npos) << negative.out;
}

TEST(RenderCommand, WritesTheWindowsPictureAsPngBmpOrPpm) {
  const RgbPicture expected = DefaultPicture();
  for (const char* name : {"pic.png", "pic.bmp", "pic.ppm", "pic.unknown"}) {
    const auto path = TempFile(name);
    ASSERT_EQ(Render({"-o", path.string()}).status, 0);
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    RgbPicture written{500, 500, {}};
    const std::string ext = path.extension().string();
    if (ext == ".bmp") {
      ASSERT_EQ(bytes.size(), 54u + 500 * 1500);
      for (int y = 0; y < 500; ++y) {
        const int fileRow = 499 - y;  // bottom row first, blue green red
        for (int x = 0; x < 500; ++x)
          for (int c = 2; c >= 0; --c) written.rgb.push_back(bytes[54 + fileRow * 1500 + 3 * x + c]);
      }
    } else if (ext == ".ppm") {
      const std::string header = "P6\n500 500\n255\n";
      ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + header.size()), header);
      written.rgb.assign(bytes.begin() + header.size(), bytes.end());
    } else {
      ASSERT_TRUE(testing_support::ReadPng(path.string(), written)) << name;
    }
    std::filesystem::remove(path);
    EXPECT_EQ(written.rgb, expected.rgb) << name;
  }
}

TEST(RenderCommand, NoPictureIsWrittenWhenTheRunStops) {
  const auto path = TempFile("stopped.png");
  std::filesystem::remove(path);
  EXPECT_EQ(Render({"--z", "ln(0)", "-o", path.string()}).status, 1);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(Render({"-o", "/nonexistent-dir/x.png"}).status, 1);
}

TEST(RenderCommand, DefaultPictureMatchesTheKeptRegressionPicture) {
  RgbPicture kept;
  ASSERT_TRUE(testing_support::ReadPng(TESSALINE_TEST_DATA "/golden/default.png", kept));
  EXPECT_EQ(kept.width, 500);
  EXPECT_EQ(kept.rgb, DefaultPicture().rgb);
}

}  // namespace
