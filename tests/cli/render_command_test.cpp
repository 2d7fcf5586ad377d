#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/RenderCommand.h"
#include "support/HeadlessProgram.h"
#include "support/PictureReader.h"
#include "support/TempFolder.h"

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

// With the eye among the torus's corners, the entries with a corner behind
// it are left out of the picture and counted right after N, which still
// holds every entry; an eye at the origin paints nothing. The counts follow
// from the corners and the plane through the eye (from Dist 4 the eye looks
// away from the origin's side of 31 entries, from Dist -4 of 38).
TEST(RenderCommand, InfoCountsTheEntriesLeftOutBehindTheEye) {
  struct Case {
    const char* dist;
    int behind;
  };
  const Case cases[] = {{"15", 0}, {"4", 31}, {"-4", 38}, {"-15", 0}, {"0", 231}};
  const testing_support::TempFolder folder;
  for (const Case& c : cases) {
    const auto path = folder / (std::string("dist") + c.dist + ".png");
    const Outcome o = Render({"--dist", c.dist, "-o", path.string(), "--info"});
    EXPECT_EQ(o.status, 0) << c.dist << ": " << o.err;
    const std::string counts =
        "\"N\": 231,\n  \"behind_eye\": " + std::to_string(c.behind) + ",\n";
    EXPECT_NE(o.out.find(counts), std::string::npos) << c.dist << ": " << o.out;
    RgbPicture written;
    ASSERT_TRUE(testing_support::ReadPng(path.string(), written)) << c.dist;
    bool blank = true;
    for (std::size_t at = 0; at < written.rgb.size(); at += 3)
      blank &= written.rgb[at] == 255 && written.rgb[at + 1] == 255 && written.rgb[at + 2] == 230;
    EXPECT_EQ(blank, c.behind == 231) << c.dist;
  }
}

struct Failure {
  std::vector<std::string> args;
  std::string err;  // the whole of stderr
  std::string json;  // a line of the --info report
};

// A message names the formula it came from and, when the formula failed at
// one point of the grid, that point; the report's text is the message alone.
TEST(RenderCommand, MessagesAndFaultsNameWhereTheyCameFrom) {
  const std::vector<std::string> grid = {"--r1", "0", "--r2", "6", "--segm-r", "6",
                                         "--s1", "0", "--s2", "1", "--segm-s", "5"};
  const auto on = [&](std::vector<std::string> args) {
    args.insert(args.end(), grid.begin(), grid.end());
    args.push_back("--info");
    return args;
  };
  const Failure cases[] = {
      {on({"--x", "sin("}), "tessaline: x(r,s): Chybny vyraz\n", "\"text\": \"Chybny vyraz\""},
      {on({"--z", "1..2", "--y", "1..2"}), "tessaline: y(r,s): Chybne cislo\n",
       "\"status\": \"message\""},
      {on({"--y", "()"}), "tessaline: y(r,s): Chybný výraz\n", "\"text\": \"Chybný výraz\""},
      // r walks -1, 0, 1, ... (one step below r from first); 3 - r is first
      // negative at r = 4, where s is back at s from.
      {on({"--z", "sqrt(3-r)"}), "tessaline: z(r,s) at r = 4, s = 0: Záporný argument odmocniny\n",
       "\"text\": \"Záporný argument odmocniny\""},
      {on({"--x", "1/(s-0.6)"}), "tessaline: x(r,s) at r = -1, s = 0.6000000000000001: Dělení nulou\n",
       "\"status\": \"message\""},
      // The first point sampled is one step below both ranges.
      {on({"--y", "fa(171*abs(r))"}),
       "tessaline: y(r,s) at r = -1, s = -0.2: Floating point overflow.\n",
       "\"status\": \"fault\""},
      // Not a formula's: the steps, and a depth beyond the Single range.
      {{"--segm-r", "0", "--info"}, "tessaline: Floating point division by zero.\n",
       "\"text\": \"Floating point division by zero.\""},
      {{"--z", "exp(r*1000)", "--info"}, "tessaline: Floating point overflow.\n",
       "\"status\": \"fault\""},
  };
  for (const auto& c : cases) {
    const Outcome o = Render(c.args);
    EXPECT_EQ(o.status, 1) << c.args[1];
    EXPECT_EQ(o.err, c.err) << c.args[1];
    EXPECT_NE(o.out.find(c.json), std::string::npos) << o.out;
  }
}

TEST(RenderCommand, UsageErrorsNameTheFirstOffendingWord) {
  const struct {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{"-o", "--info"}, "-o needs a value, not the option \"--info\""},
      {{"-o", "-h"}, "-o needs a value, not the option \"-h\""},
      {{"--alfa", "--info"}, "--alfa needs a value, not the option \"--info\""},
      {{"--x", "-o", "pic.png"}, "--x needs a value, not the option \"-o\""},
      {{"--alfa"}, "--alfa needs a value"},
      {{"--bogus", "--alfa"}, "unknown option \"--bogus\""},
      {{"--info", "-x", "--bogus"}, "unknown option \"-x\""},
      {{"extra", "--bogus"}, "unexpected word \"extra\""},
      {{}, "nothing to do"},
      {{"--alfa", "10"}, "nothing to do"},
      {{"-o", ""}, "-o needs a file name"},
      {{"--output="}, "-o needs a file name"},
      {{"-o", "pic.gif"}, "-o pic.gif: the name must end in one of .png, .bmp, .ppm"},
      {{"-o", "pic"}, "must end in one of .png, .bmp, .ppm"},
      {{"-o", "dir.png/pic"}, "must end in one of"},
      {{"-o", "-", "--info"}, "both write to stdout"},
  };
  for (const auto& c : cases) {
    const Outcome o = Render(c.args);
    const std::string shown = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(o.status, 2) << shown;
    EXPECT_EQ(o.out, "") << shown;
    EXPECT_EQ(o.err.rfind("tessaline render: ", 0), 0u) << o.err;
    EXPECT_NE(o.err.find(c.problem), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("usage: tessaline render"), std::string::npos) << o.err;
  }
}

TEST(RenderCommand, AValueMayBeginWithASingleDash) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--x", "-r*s", "--info"}, {"--alfa-light", "-", "--info"},
        {"--y", "-(r)", "--z=-s", "--info"}}) {
    const Outcome o = Render(args);
    EXPECT_EQ(o.status, 0) << args[1] << o.err;
    EXPECT_NE(o.out.find("\"status\": \"ok\""), std::string::npos) << args[1];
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
  const testing_support::TempFolder folder;
  for (const char* name : {"pic.png", "pic.bmp", "pic.ppm", "pic.PNG", "pic.Bmp", "pic.pPm"}) {
    const auto path = folder / name;
    ASSERT_EQ(Render({"-o", path.string()}).status, 0);
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    RgbPicture written{500, 500, {}};
    std::string ext = path.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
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
    EXPECT_EQ(written.rgb, expected.rgb) << name;
  }
}

TEST(RenderCommand, DashWritesThePngToStdout) {
  const Outcome o = Render({"-o", "-"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  const testing_support::TempFolder folder;
  const auto path = folder / "stdout.png";
  std::ofstream(path, std::ios::binary) << o.out;
  RgbPicture written;
  ASSERT_TRUE(testing_support::ReadPng(path.string(), written));
  EXPECT_EQ(written.rgb, DefaultPicture().rgb);
}

// "-o=NAME" is "-o NAME": no file named "=NAME" appears.
TEST(RenderCommand, OutputAfterEqualsSignNamesTheFile) {
  const auto working = std::filesystem::current_path();
  const testing_support::TempFolder folder;
  std::filesystem::current_path(folder.Path());
  const Outcome o = Render({"-o=pic.png"});
  const bool named = std::filesystem::exists("pic.png");
  const bool misnamed = std::filesystem::exists("=pic.png");
  std::filesystem::current_path(working);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(named);
  EXPECT_FALSE(misnamed);
}

// The report comes after the picture is in place: a failed write leaves
// stdout without an "ok".
TEST(RenderCommand, InfoFollowsTheWrittenPicture) {
  const Outcome failed = Render({"-o", "/nonexistent-dir/x.png", "--info"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err,
            "tessaline: cannot write /nonexistent-dir/x.png: No such file or directory\n");
  const testing_support::TempFolder folder;
  const auto path = folder / "info.png";
  const Outcome written = Render({"-o", path.string(), "--info"});
  EXPECT_EQ(written.status, 0);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_NE(written.out.find("\"status\": \"ok\""), std::string::npos);
}

TEST(RenderCommand, NoPictureIsWrittenWhenTheRunStops) {
  const testing_support::TempFolder folder;
  const auto path = folder / "stopped.png";
  EXPECT_EQ(Render({"--z", "ln(0)", "-o", path.string()}).status, 1);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(RenderCommand, DefaultPictureMatchesTheKeptRegressionPicture) {
  RgbPicture kept;
  ASSERT_TRUE(testing_support::ReadPng(TESSALINE_TEST_DATA "/golden/default.png", kept));
  EXPECT_EQ(kept.width, 500);
  EXPECT_EQ(kept.rgb, DefaultPicture().rgb);
}

}  // namespace

namespace {

// Numbers that break the number rule are read as the rule says, with one
// warning line each; the run and its status are those of the plain reading.
TEST(RenderCommand, NumbersThatBreakTheRuleAreWarnedOfAndReadAsTheRuleSays) {
  struct Case {
    std::vector<std::string> args;
    std::string warnings;
    std::vector<std::string> plain;  // the same run typed as the rule reads it
  };
  const Case cases[] = {
      {{"--r2", "6.28 ", "--segm-r", "200", "--info"},
       "tessaline: warning: --r2 \"6.28 \" is not a number; read as 628\n",
       {"--r2", "628", "--segm-r", "200", "--info"}},
      {{"--alfa", "12,5", "--dist=", "--info"},
       "tessaline: warning: --alfa \"12,5\" is not a number; read as 12\n"
       "tessaline: warning: --dist \"\" is not a number; read as 0\n",
       {"--alfa", "12", "--dist", "0", "--info"}},
      {{"--x", "-7 ", "--info"}, "", {"--x", "-7 ", "--info"}},  // a formula is no number
      {{"--beta", "-2.5e1", "--info"}, "", {"--beta", "-25", "--info"}},
  };
  for (const Case& c : cases) {
    const Outcome warned = Render(c.args), plain = Render(c.plain);
    EXPECT_EQ(warned.err.substr(0, c.warnings.size()), c.warnings) << c.args[1];
    EXPECT_EQ(warned.err.substr(c.warnings.size()), plain.err) << c.args[1];
    EXPECT_EQ(warned.status, plain.status) << c.args[1];
    EXPECT_EQ(warned.out, plain.out) << c.args[1];
  }
}

}  // namespace
