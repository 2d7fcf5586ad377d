// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/RenderCommand.h"
#include "scene/Gallery.h"
#include "scenefile/SceneFiles.h"
#include "support/HeadlessProgram.h"
#include "support/PictureReader.h"
#include "support/SameTextsRun.h"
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

// Cells that could not be computed and are not painted are counted, right
// after the entries painted.
TEST(RenderCommand, InfoCountsTheMissingCells) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string figures;
  } cases[] = {
      {{"--info"}, 0, "\"N\": 231,\n  \"missing_cells\": 0,\n"},
      // Row 0 lies at r = -0.05.
      {{"--x", "r", "--y", "s", "--z", "sqrt(r)", "--r1", "0", "--r2", "1", "--info"}, 0,
       "\"N\": 220,\n  \"missing_cells\": 13,\n"},
      // Stopped in cell (4, 1) after cell (4, 0), in column 0, went missing.
      {{"--x", "sqrt(3-r)", "--r1", "0", "--r2", "6", "--segm-r", "6", "--info"}, 1,
       "\"N\": 0,\n  \"missing_cells\": 1,\n"},
  };
  for (const auto& c : cases) {
    const Outcome o = Render(c.args);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_NE(o.out.find(c.figures), std::string::npos) << o.out;
  }
}

// --holes paints what can be computed and reports the facets left out and
// the first; without it the report has neither; every facet left out ends
// the run with the first message.
TEST(RenderCommand, HolesAreCountedAndTheFirstIsNamed) {
  const std::vector<std::string> unitSquare = {"--x", "r", "--y", "s", "--r1", "0", "--r2",
                                               "1", "--segm-r", "4", "--s1", "0", "--s2",
                                               "1", "--segm-s", "4", "--info"};
  const auto with = [&unitSquare](std::vector<std::string> more) {
    more.insert(more.begin(), unitSquare.begin(), unitSquare.end());
    return more;
  };
  const struct {
    std::vector<std::string> args;
    int status;
    std::string figures;  // empty: no holes in the report
    std::string err;
  } cases[] = {
      {with({"--z", "1/(sqr(r-0.5)+sqr(s-0.5))", "--holes"}), 0,
       "\"N\": 21,\n  \"missing_cells\": 4,\n  \"behind_eye\": 0,\n  \"holes\": 4,\n"
       "  \"first_hole\": \"z(r,s) at r = 0.5, s = 0.5: Dělení nulou (division by a number below 1e-15 in "
       "size)\",\n",
       ""},
      {with({"--z", "r", "--holes"}), 0,
       "\"behind_eye\": 0,\n  \"holes\": 0,\n  \"first_hole\": null,\n", ""},
      {with({"--z", "1/(sqr(r-0.5)+sqr(s-0.5))"}), 1, "",
       "tessaline: z(r,s) at r = 0.5, s = 0.5: Dělení nulou (division by a number below 1e-15 in size)\n"},
      {with({"--z", "sqrt(-1-r)", "--holes"}), 1, "\"holes\": 0,\n  \"first_hole\": null,\n",
       "tessaline: z(r,s) at r = 0, s = 0: Záporný argument odmocniny (square root of a "
       "negative number)\n"},
  };
  for (const auto& c : cases) {
    const Outcome o = Render(c.args);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_EQ(o.err, c.err);
    if (c.figures.empty()) {
      EXPECT_EQ(o.out.find("hole"), std::string::npos) << o.out;
    } else {
      EXPECT_NE(o.out.find(c.figures), std::string::npos) << o.out;
    }
  }
}

// --grid writes the picture the engine paints with grid lines.
TEST(RenderCommand, GridDrawsTheFacetsEdges) {
  const testing_support::TempFolder folder;
  const auto path = (folder / "grid.png").string();
  const Outcome o = Render({"--grid", "-o", path});
  ASSERT_EQ(o.status, 0) << o.err;
  RgbPicture written;
  ASSERT_TRUE(testing_support::ReadPng(path, written));
  const testing_support::SameTextsRun lined(scene::DefaultTexts(), {.grid = true});
  EXPECT_EQ(written.rgb, testing_support::FromBitmap(lined.picture).rgb);
  EXPECT_NE(written.rgb, DefaultPicture().rgb);
}

// --hiding writes the picture the engine paints with that hiding: painter's
// order as without the option, exact hiding a picture of its own.
TEST(RenderCommand, HidingChoosesPaintersOrderOrExactHiding) {
  const testing_support::TempFolder folder;
  scene::TPanelTexts kuen = scene::PresetTexts(*scene::FindPreset("kuen"));
  kuen[scene::field::EditY2] = "3";
  std::vector<RgbPicture> pictures;
  for (const char* hiding : {"painter", "exact"}) {
    SCOPED_TRACE(hiding);
    const auto path = (folder / (std::string(hiding) + ".png")).string();
    const Outcome o = Render({"--preset", "kuen", "--hiding", hiding, "-o", path});
    ASSERT_EQ(o.status, 0) << o.err;
    RgbPicture written;
    ASSERT_TRUE(testing_support::ReadPng(path, written));
    const testing_support::SameTextsRun engine(kuen,
                                               {.exactHiding = std::string(hiding) == "exact"});
    EXPECT_EQ(written.rgb, testing_support::FromBitmap(engine.picture).rgb);
    pictures.push_back(written);
  }
  EXPECT_NE(pictures[0].rgb, pictures[1].rgb);
}

// The drawing choices paint what the engine paints with them, and the
// scene saved with the picture keeps them.
TEST(RenderCommand, DrawingChoicesPaintAsTheEngineDoes) {
  using O = scene::TDrawOptions;
  const O kEnhanced{.exactHiding = true, .clip = true, .exactRange = true,
                        .light = O::Light::Soft, .shading = O::Shading::Smooth,
                        .axes = O::Axes::Box};
  const testing_support::TempFolder folder;
  const struct {
    std::vector<std::string> args;
    scene::TDrawOptions options;
  } cases[] = {
      {{"--colour", "height"}, {.colouring = O::Colouring::Height}},
      {{"--colour", "s", "--colour-map", "coolwarm", "--shading", "flat"},
       {.colouring = O::Colouring::S, .colourMap = O::ColourMap::Coolwarm,
        .shading = O::Shading::Flat}},
      {{"--light", "soft", "--light-follows-view", "--shading", "smooth"},
       {.light = O::Light::Soft, .lightFollowsView = true, .shading = O::Shading::Smooth}},
      {{"--axes", "box"}, {.axes = O::Axes::Box}},
      {{"--axes", "axes", "--colour", "height"},
       {.colouring = O::Colouring::Height, .axes = O::Axes::Axes}},
      // The enhanced style is its options turned on one by one, and each
      // option given with it changes it.
      {{"--style", "enhanced"}, kEnhanced},
      {{"--hiding", "exact", "--clip", "--exact-range", "--light", "soft", "--shading", "smooth",
        "--axes", "box"},
       kEnhanced},
      {{"--style", "enhanced", "--light", "system", "--axes", "axes"},
       {.exactHiding = true, .clip = true, .exactRange = true, .shading = O::Shading::Smooth,
        .axes = O::Axes::Axes}},
  };
  for (const auto& c : cases) {
    const auto path = (folder / "choice.png").string();
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", path});
    const Outcome o = Render(args);
    ASSERT_EQ(o.status, 0) << o.err;
    RgbPicture written;
    ASSERT_TRUE(testing_support::ReadPng(path, written));
    const testing_support::SameTextsRun engine(scene::DefaultTexts(), c.options);
    EXPECT_EQ(written.rgb, testing_support::FromBitmap(engine.picture).rgb) << c.args[0];
    EXPECT_NE(written.rgb, testing_support::FromBitmap(
                               testing_support::SameTextsRun(scene::DefaultTexts()).picture).rgb);
    const scene::TSceneRead read = scenefile::OpenScene(path);
    ASSERT_TRUE(read.read) << read.error;
    EXPECT_EQ(read.options, c.options) << c.args[0];
  }
}

// With the eye among the torus's corners, the entries with a corner behind
// it are left out of the picture and counted after the missing cells; N still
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
        "\"missing_cells\": 0,\n  \"behind_eye\": " + std::to_string(c.behind) + ",\n";
    EXPECT_NE(o.out.find(counts), std::string::npos) << c.dist << ": " << o.out;
    RgbPicture written;
    ASSERT_TRUE(testing_support::ReadPng(path.string(), written)) << c.dist;
    bool blank = true;
    for (std::size_t at = 0; at < written.rgb.size(); at += 3)
      blank &= written.rgb[at] == 255 && written.rgb[at + 1] == 255 && written.rgb[at + 2] == 230;
    EXPECT_EQ(blank, c.behind == 231) << c.dist;
  }
}

// A surface 40 wide around the eye: without --fit facets are left out for
// the eye; with it Center Dist moves the eye out, none is, and the saved
// scene keeps the fitted window and distance.
TEST(RenderCommand, FitMovesTheEyeOutOfAWideSurfaceAndSavesTheFittedScene) {
  const testing_support::TempFolder folder;
  const std::vector<std::string> ball = {"--x", "20*sin(r)*cos(s)", "--y", "20*sin(r)*sin(s)",
                                         "--z", "20*cos(r)", "--r1", "0.05", "--r2", "3.09",
                                         "--s1", "0", "--s2", "6.28", "--segm-s", "30", "--info"};
  const Outcome plain = Render(ball);
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out.find("\"behind_eye\": 0,"), std::string::npos) << plain.out;
  std::vector<std::string> fitted = ball;
  const auto scene = folder / "fitted.tess";
  for (const char* word : {"--fit", "--save-scene"}) fitted.push_back(word);
  fitted.push_back(scene.string());
  const Outcome fit = Render(fitted);
  ASSERT_EQ(fit.status, 0) << fit.err;
  EXPECT_NE(fit.out.find("\"behind_eye\": 0,"), std::string::npos) << fit.out;
  std::ifstream in(scene);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("dist = 15\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("x1 = -7\n"), std::string::npos) << text;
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
      // A compiling stop names the character, and shows it under the formula.
      {on({"--x", "sin("}),
       "tessaline: x(r,s) at character 5: Chybny vyraz (the formula breaks the rules of the "
       "formula language)\n  sin(\n      ^\n  a ( is not closed: add ) where its group ends\n",
       "\"where\": \"x(r,s) at character 5\",\n  \"position\": 5,"},
      {on({"--z", "1..2", "--y", "1..2"}),
       "tessaline: y(r,s) at character 1: Chybne cislo (a number that cannot be read)\n"
       "  1..2\n  ^\n  a number has at most one decimal point or comma\n",
       "\"status\": \"message\""},
      {on({"--y", "()"}),
       "tessaline: y(r,s): Chybný výraz (the formula is not a complete expression)\n"
       "  the parentheses ( ) hold nothing\n",
       "\"where\": \"y(r,s)\",\n  \"position\": null,"},
      // r walks -1, 0, 1, ... (one step below r from first); 3 - r is first
      // negative at r = 4. Cell (4, 0) meets it first, but column 0 is not
      // painted: the run stops in cell (4, 1), whose corner 2 lies a step
      // past s from.
      {on({"--z", "sqrt(3-r)"}), "tessaline: z(r,s) at r = 4, s = 0.2: Záporný argument odmocniny (square root of a "
       "negative number)\n",
       "\"text\": \"Záporný argument odmocniny\""},
      // Row 0 (r = -1) meets it first and is not painted; row 1 (r = 0) is.
      {on({"--x", "1/(s-0.6)"}), "tessaline: x(r,s) at r = 0, s = 0.6000000000000001: Dělení nulou (division by a number "
       "below 1e-15 in size)\n",
       "\"status\": \"message\""},
      // Row 0 and cell (1, 0) overflow at r = -1 and r = 1 and are not
      // painted; cell (1, 1) overflows at its corner 2.
      {on({"--y", "fa(171*abs(r))"}),
       "tessaline: y(r,s) at r = 1, s = 0.2: Floating point overflow.\n",
       "\"status\": \"fault\""},
      // Not a formula's: the step's count, named, and a depth beyond the
      // Single range, which no edit causes alone.
      {{"--segm-r", "0", "--info"}, "tessaline: Segments in r: 0: Floating point division by zero.\n",
       "\"text\": \"Floating point division by zero.\",\n  \"where\": \"Segments in r: 0\","},
      {{"--r2", "1e40", "--info"}, "tessaline: r to: 1e40: Floating point overflow.\n",
       "\"where\": \"r to: 1e40\","},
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

// A grid's message names the edit it concerns and, for too many segments,
// the limit and the steps.
TEST(RenderCommand, GridMessagesNameTheirEditAndLimit) {
  const struct {
    std::vector<std::string> args;
    std::string where;
  } cases[] = {
      {{"--segm-r", "600"},
       "Segments in r: 600; the grid holds at most 498 \u00d7 98 segments (steps r: "
       "0.010466666666664726, s: 0.4040000000000873)"},
      {{"--segm-s", "200"},
       "Segments in s: 200; the grid holds at most 498 \u00d7 98 segments (steps r: "
       "0.31399999999994177, s: 0.020200000000004367)"},
      {{"--r1", "3", "--r2", "3"}, "r to: 3"},
      {{"--segm-s", "-2"}, "Segments in s: -2"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("--info");
    const Outcome o = Render(args);
    EXPECT_EQ(o.status, 1) << c.args[0];
    EXPECT_EQ(o.err.rfind("tessaline: " + c.where + ": ", 0), 0u) << o.err;
    EXPECT_NE(o.out.find("\"where\": \"" + c.where + "\""), std::string::npos) << o.out;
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
      {{"-o", ".png"}, "-o .png: the name must end in one of .png, .bmp, .ppm"},
      {{"-o", "-", "--info"}, "both write to stdout"},
      {{"--hiding", "sideways", "--info"}, "--hiding"},
      {{"--hiding"}, "--hiding needs a value"},
      {{"--fit", "--turntable", "4", "-o", "spin.gif"}, "--fit cannot go with --turntable"},
      {{"--colour", "purple", "--info"}, "--colour"},
      {{"--colour-map", "jet", "--info"}, "--colour-map"},
      {{"--light", "hard", "--info"}, "--light"},
      {{"--shading", "round", "--info"}, "--shading"},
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

// An option given twice takes its last value, as GNU tools do and --help
// says; a flag given twice is given. Each pair paints what its last value
// alone paints.
TEST(RenderCommand, AnOptionGivenTwiceTakesItsLastValue) {
  const struct {
    std::vector<std::string> twice, last;
  } cases[] = {
      {{"--size", "100", "--size", "40"}, {"--size", "40"}},
      {{"--alfa", "10", "--alfa=20"}, {"--alfa", "20"}},
      {{"--hiding", "exact", "--hiding", "painter", "--preset", "kuen"},
       {"--hiding", "painter", "--preset", "kuen"}},
      {{"--grid", "--grid", "--size", "60"}, {"--grid", "--size", "60"}},
      {{"-o", "ignored.png", "--output", "-", "--size", "50"}, {"--size", "50"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> twice = c.twice, last = c.last;
    if (std::find(twice.begin(), twice.end(), "--output") == twice.end()) twice.insert(twice.end(), {"-o", "-"});
    last.insert(last.end(), {"-o", "-"});
    const Outcome a = Render(twice), b = Render(last);
    EXPECT_EQ(a.status, 0) << c.twice[0] << a.err;
    EXPECT_EQ(a.err, "") << c.twice[0];
    EXPECT_GT(a.out.size(), 100u) << c.twice[0];
    EXPECT_TRUE(a.out == b.out) << c.twice[0];
  }
  EXPECT_FALSE(std::filesystem::exists("ignored.png"));
}

// --help shows each option's value by its name alone, and the last-wins rule.
TEST(RenderCommand, HelpShowsValueNamesAndTheRuleForRepeatedOptions) {
  const Outcome o = Render({"--help"});
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("  --hiding painter|exact  "), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find(":{"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\nAn option given more than once takes its last value.\n"),
            std::string::npos) << o.out;
  EXPECT_NE(o.out.find("--size WxH                  the picture is W x H pixels, or N x N for N; "
                       "each side 16 to 8192 (default: 500)\n"),
            std::string::npos) << o.out;
}

TEST(RenderCommand, AValueMayBeginWithASingleDash) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--x", "-r*s", "--info"}, {"--alfa-light", "-30", "--info"},
        {"--y", "-(r)", "--z=-s", "--info"}}) {
    const Outcome o = Render(args);
    EXPECT_EQ(o.status, 0) << args[1] << o.err;
    EXPECT_NE(o.out.find("\"status\": \"ok\""), std::string::npos) << args[1];
  }
}

TEST(RenderCommand, AnOptionEndingInEqualsLeavesItsEditEmpty) {
  const Outcome o = Render({"--x=", "--info"});  // an empty formula does not compile
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "tessaline: x(r,s), which is empty: Chybny vyraz (the formula breaks the rules of the "
            "formula language)\n  type a formula in r and s, such as sin(r)*cos(s)\n");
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

// A number is read as typed: blanks around it are ignored and a decimal
// comma is a point, so the picture is the plain number's, byte for byte.
TEST(RenderCommand, NumbersAreReadAsTyped) {
  const struct {
    std::vector<std::string> typed, plain;
  } cases[] = {
      {{"--r2", "6.28 "}, {"--r2", "6.28"}},
      {{"--alfa", "12,5", "--dist", " 20"}, {"--alfa", "12.5", "--dist", "20"}},
      {{"--segm-r", "\t30 ", "--x1", "-6,5"}, {"--segm-r", "30", "--x1", "-6.5"}},
  };
  const testing_support::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed[1]);
    const auto typedPath = folder / "typed.png", plainPath = folder / "plain.png";
    std::vector<std::string> typed = c.typed, plain = c.plain;
    typed.insert(typed.end(), {"-o", typedPath.string()});
    plain.insert(plain.end(), {"-o", plainPath.string()});
    const Outcome t = Render(typed), p = Render(plain);
    ASSERT_EQ(t.status, 0) << t.err;
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(t.err, "");
    RgbPicture typedPicture, plainPicture;
    ASSERT_TRUE(testing_support::ReadPng(typedPath.string(), typedPicture));
    ASSERT_TRUE(testing_support::ReadPng(plainPath.string(), plainPicture));
    EXPECT_EQ(typedPicture.rgb, plainPicture.rgb);
  }
}

// A text that is not a number ends the command before anything is
// painted or written, with one line for each such option.
TEST(RenderCommand, ATextThatIsNotANumberIsRefused) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--dist", "abc"}, "tessaline: --dist \"abc\" is not a number\n"},
      {{"--alfa-light="}, "tessaline: --alfa-light \"\" is not a number\n"},
      {{"--segm-s", "1e", "--r1", "6.28.", "--x", "x*y"},
       "tessaline: --r1 \"6.28.\" is not a number\n"
       "tessaline: --segm-s \"1e\" is not a number\n"},
      {{"--preset", "torus", "--beta", "-"}, "tessaline: --beta \"-\" is not a number\n"},
      {{"--x1", "1 0", "--turntable", "4"}, "tessaline: --x1 \"1 0\" is not a number\n"},
  };
  const testing_support::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const bool turntable = c.args.back() == "4";
    const auto path = folder / (turntable ? "spin.gif" : "refused.png");
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", path.string()});
    if (!turntable) args.push_back("--info");
    const Outcome o = Render(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  }
}

// A formula that reads a variable which is always 0 runs as typed, with one
// warning line naming every such variable it reads.
TEST(RenderCommand, FormulasReadingVariablesThatAreAlways0AreWarnedOf) {
  const Outcome o =
      Render({"--x", "r+k", "--y", "s*exp(T)+tan(r)", "--z", "x*y/4+z*x", "--info"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err,
            "tessaline: warning: x(r,s): K is 0 here; set it under Parameters\n"
            "tessaline: warning: y(r,s): T is 0 here; set it under Parameters\n"
            "tessaline: warning: z(r,s): x, y and z are always 0 here; the parameters are r "
            "and s\n");
  // The same run as with the zeros written out.
  const Outcome zeros =
      Render({"--x", "r+0", "--y", "s*exp(0)+tan(r)", "--z", "0*0/4+0*0", "--info"});
  EXPECT_EQ(zeros.err, "");
  EXPECT_EQ(o.out, zeros.out);
  // Function names hold no variables; a formula that does not compile says
  // so alone.
  const Outcome plain = Render({"--x", "tan(r)+exp(s)", "--y", "x+(", "--info"});
  EXPECT_EQ(plain.err,
            "tessaline: y(r,s) at character 4: Chybny vyraz (the formula breaks the rules of the "
            "formula language)\n  x+(\n     ^\n  a ( is not closed: add ) where its group ends\n");
}

// --k, --n and --t set K, N and T: the panel's torus with its tube radius
// K = 2 is the default picture, and a parameter set is no longer warned of.
TEST(RenderCommand, ParametersPaintAsTheirValuesWrittenIn) {
  const testing_support::TempFolder folder;
  const auto bytes = [&](const std::vector<std::string>& args, const char* name) {
    std::vector<std::string> all = args;
    all.insert(all.end(), {"-o", (folder / name).string()});
    const Outcome o = Render(all);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "") << name;
    std::ifstream file(folder / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), {});
  };
  const std::vector<std::string> tube = {"--x", "sin(r)*(4+k*cos(s))", "--y",
                                         "cos(r)*(4+k*cos(s))", "--z", "k*sin(s)"};
  std::vector<std::string> withK = tube;
  withK.insert(withK.end(), {"--k", "2"});
  EXPECT_EQ(bytes(withK, "k.ppm"), bytes({}, "default.ppm"));
  std::vector<std::string> allThree = {"--x", "sin(r)*(n+k*cos(s))", "--y",
                                       "cos(r)*(n+k*cos(s))", "--z", "t*sin(s)",
                                       "--k=2", "--n", "4.0", "--t", "2e0"};
  EXPECT_EQ(bytes(allThree, "knt.ppm"), bytes({}, "default.ppm"));
  // Left at 0, K is warned of and the tube has no thickness.
  const Outcome zero = Render({"--x", "sin(r)*(4+k*cos(s))", "--info"});
  EXPECT_EQ(zero.err, "tessaline: warning: x(r,s): K is 0 here; set it under Parameters\n");
  const Outcome one = Render({"--x", "sin(r)*(4+k*cos(s))", "--k", "0", "--info"});
  EXPECT_EQ(one.err, zero.err);
}

TEST(RenderCommand, AParameterThatIsNotANumberIsRefused) {
  const testing_support::TempFolder folder;
  const Outcome o =
      Render({"--t", "1.5x", "--k", "", "--alfa", "x", "-o", (folder / "p.png").string()});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err,
            "tessaline: --alfa \"x\" is not a number\n"
            "tessaline: --k \"\" is not a number\n"
            "tessaline: --t \"1.5x\" is not a number\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
