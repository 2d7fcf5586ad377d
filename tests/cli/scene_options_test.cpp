// SPDX-License-Identifier: GPL-3.0-or-later
// render --scene starts from a scene file or a Tessaline PNG, its texts and
// draw options; the options given override it, and --save-scene writes the
// scene rendered; every PNG written carries its scene.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "imagefile/PictureTextRead.h"
#include "scene/Gallery.h"
#include "scenefile/SceneFiles.h"
#include "support/CommandRun.h"
#include "support/PictureReader.h"
#include "support/TempFolder.h"

namespace {

namespace field = scene::field;
using testing_support::FileBytes;
using testing_support::RenderWith;

// Keeps most of the runs here quick. A byte comparison between two runs holds only if both are
// given the same size, so a run added to such a pair needs this list too.
const std::vector<std::string> kSmall = {"--size", "64"};

// args is taken by value, so the caller's list stays unchanged and calls can be nested. more
// always goes after args, which matters where the order of options counts, as with --preset and
// --scene.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// A function that returns a value cannot use ASSERT_TRUE, so a failed read is recorded and the
// picture is returned as it stands. The comparison in the caller still runs after that.
testing_support::RgbPicture Pixels(const std::filesystem::path& path) {
  testing_support::RgbPicture picture;
  EXPECT_TRUE(testing_support::ReadPng(path.string(), picture)) << path;
  return picture;
}

// Binary mode keeps the line ends exactly as given. The temporary stream closes at the end of the
// statement, so the file is complete before the next run opens it.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// GoogleTest builds a new fixture for each test, so folder_ starts empty and tests can reuse names
// such as a.tess. Within one test a later write to the same name replaces the earlier file.
class SceneOptions : public testing::Test {
 protected:
  testing_support::TempFolder folder_;
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // Renders, expecting success, to a picture of that name.
  void Render(const std::vector<std::string>& args, const std::string& name) {
    // -o is added last, after the options under test.
    const auto run = RenderWith(With(With(kSmall, args), {"-o", Path(name)}));
    // A failed ASSERT in a helper leaves only the helper. The calling test goes on and then meets
    // a missing or stale picture.
    ASSERT_EQ(run.status, 0) << run.err;
  }
};

TEST_F(SceneOptions, SaveSceneWritesTheTextsRendered) {
  // The blank in "40 " is deliberate: the text must reach the file as typed, not trimmed or turned
  // into a number. The run has no -o, so the scene file does not depend on a picture being
  // written.
  const auto run = RenderWith({"--alfa", "40 ", "--x", "r*s", "--r2", "3", "--save-scene",
                               Path("a.tess"), "--info"});
  ASSERT_EQ(run.status, 0) << run.err;
  scene::TPanelTexts texts = scene::DefaultTexts();
  texts[field::EditAlfa] = "40 ";
  texts[field::EditRovX] = "r*s";
  texts[field::EditR2] = "3";
  // Comparing the whole file also shows that the texts not given stay at their defaults and that
  // the draw options are the default ones.
  EXPECT_EQ(FileBytes(Path("a.tess")), scene::WriteScene(texts, {}));
}

// The scene's draw options, the flags turning more on and --hiding in place
// of the scene's: the picture is the one those flags alone give, and the
// saved scene and the PNG keep the options used.
TEST_F(SceneOptions, DrawOptionsComeFromTheSceneAndTheFlags) {
  // lines go into the scene file, args are given beside --scene, flags alone make the reference
  // picture, and used is what must be read back. In the second case the scene asks for exact
  // hiding and --hiding painter replaces it, so the reference has no --hiding and the third value
  // of used is false.
  const struct {
    const char* lines;
    std::vector<std::string> args, flags;
    scene::TDrawOptions used;
  } cases[] = {
      {"holes = yes\ngrid = yes\nhiding = exact\n", {}, {"--holes", "--grid", "--hiding", "exact"},
       {true, true, true}},
      {"holes = yes\ngrid = yes\nhiding = exact\n", {"--hiding", "painter"}, {"--holes", "--grid"},
       {true, true, false}},
      {"hiding = exact\n", {"--grid"}, {"--grid", "--hiding", "exact"}, {false, true, true}},
      {"holes = no\ngrid = no\nhiding = painter\n", {"--holes"}, {"--holes"}, {true, false, false}},
      {"clip = yes\n", {"--exact-range"}, {"--clip", "--exact-range"},
       {.clip = true, .exactRange = true}},
      {"exact-range = yes\nclip = no\n", {"--clip", "--grid"},
       {"--grid", "--clip", "--exact-range"},
       {.grid = true, .clip = true, .exactRange = true}},
      {"", {}, {}, {}},
  };
  for (const auto& c : cases) {
    // Without holes the surface stops where the root is undefined.
    WriteBytes(folder_ / "a.tess",
               std::string("tessaline-scene 1\nz = sqrt(s-3)\n") + (c.used.holes ? "" : "s1 = 3\n") +
                   c.lines);
    // The root is undefined for s below 3: at 2.6 it would be of -0.4. With holes the scene file
    // leaves s1 out, so 2.6 here must match the value the run then takes; without holes both sides
    // start at 3.
    const std::vector<std::string> texts = {"--z", "sqrt(s-3)", "--s1", c.used.holes ? "2.6" : "3"};
    Render(With({"--scene", Path("a.tess"), "--save-scene", Path("out.tess")}, c.args),
           "scene.png");
    Render(With(texts, c.flags), "flags.png");
    EXPECT_EQ(Pixels(Path("scene.png")).rgb, Pixels(Path("flags.png")).rgb) << c.lines;
    // OpenScene takes the scene file and the PNG alike, so one check covers both.
    for (const char* written : {"out.tess", "scene.png"}) {
      const scene::TSceneRead read = scenefile::OpenScene(Path(written));
      // A scene that was not read has no options worth comparing, so the test stops here with the
      // reader's message.
      ASSERT_TRUE(read.read) << read.error;
      EXPECT_EQ(read.options, c.used) << c.lines << written;
    }
  }
}

TEST_F(SceneOptions, APictureCarriesItsSceneAndRendersAgainFromIt) {
  // The formula and the two numbers differ from one another, so a text stored under the wrong
  // field would show.
  const std::vector<std::string> options = {"--alfa", "30", "--z", "sin(s)*r/2", "--x2", "9"};
  Render(options, "first.png");
  const scene::TSceneRead read = scenefile::OpenScene(Path("first.png"));
  ASSERT_TRUE(read.read) << read.error;
  EXPECT_EQ(read.texts[field::EditAlfa], "30");
  EXPECT_EQ(read.texts[field::EditX2], "9");

  Render({"--scene", Path("first.png")}, "again.png");
  // Equal bytes ask for more than equal pixels: the scene carried inside the second PNG must match
  // the first one's too.
  EXPECT_EQ(FileBytes(Path("again.png")), FileBytes(Path("first.png")));
  // With no -o this run turns the PNG's scene into a scene file. It has to succeed, since the next
  // render starts from s.tess.
  ASSERT_EQ(RenderWith(With(kSmall, {"--scene", Path("first.png"), "--save-scene", Path("s.tess")}))
                .status,
            0);
  Render({"--scene", Path("s.tess")}, "from-file.png");
  EXPECT_EQ(FileBytes(Path("from-file.png")), FileBytes(Path("first.png")));
}

TEST_F(SceneOptions, GivenOptionsOverrideTheScene) {
  // alfa and segm-r are given again on the command line and must change to 50 and 12. x2 is not,
  // so its 9 must survive from the scene.
  WriteBytes(folder_ / "a.tess", "tessaline-scene 1\nalfa = 30\nx2 = 9\nsegm-r = 4\n");
  Render({"--scene", Path("a.tess"), "--alfa", "50", "--segm-r", "12"}, "scene.png");
  Render({"--alfa", "50", "--x2", "9", "--segm-r", "12"}, "options.png");
  EXPECT_EQ(FileBytes(Path("scene.png")), FileBytes(Path("options.png")));
}

// A scene's K, N and T are the run's unless given; the PNG and the saved
// scene keep the values used, and render the same picture again.
TEST_F(SceneOptions, ParametersComeFromTheSceneUnlessGiven) {
  // With --k 2 in place of the scene's 3 and t left at 0.5, the formula comes to 2*sin(s)+0.5,
  // which the second render writes out in numbers.
  WriteBytes(folder_ / "a.tess",
             "tessaline-scene 1\nz = k*sin(s)+t\nk = 3\nt = 0.5\n");
  Render({"--scene", Path("a.tess"), "--k", "2", "--save-scene", Path("out.tess")}, "scene.png");
  Render({"--z", "2*sin(s)+0.5"}, "written.png");
  // Only the pixels can agree here: the two PNGs carry different formula texts, so their bytes
  // differ.
  EXPECT_EQ(Pixels(Path("scene.png")).rgb, Pixels(Path("written.png")).rgb);
  for (const char* written : {"out.tess", "scene.png"}) {
    const scene::TSceneRead read = scenefile::OpenScene(Path(written));
    ASSERT_TRUE(read.read) << read.error;
    // The order is K, N, T. N is given neither by the scene nor by an option and reads back as
    // "0".
    EXPECT_EQ(read.options.parameters.texts, (std::array<std::string, 3>{"2", "0", "0.5"}))
        << written;
  }
  // The ending shows that N, still "0", gets no line of its own between k and t.
  EXPECT_TRUE(FileBytes(Path("out.tess")).ends_with("hiding = painter\nk = 2\nt = 0.5\n"));
  Render({"--scene", Path("scene.png")}, "again.png");
  EXPECT_EQ(FileBytes(Path("again.png")), FileBytes(Path("scene.png")));
  // A scene's parameter that is not a number stops the run, named.
  WriteBytes(folder_ / "b.tess", "tessaline-scene 1\nn = 1.5x\n");
  // RenderWith is called directly because Render expects success. "1.5x" begins like a number, so
  // reading just its leading part would let it pass.
  const auto bad = RenderWith(With(kSmall, {"--scene", Path("b.tess"), "-o", Path("b.png")}));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("N: \"1.5x\""), std::string::npos) << bad.err;
  EXPECT_FALSE(std::filesystem::exists(Path("b.png")));
}

TEST_F(SceneOptions, OfPresetAndSceneTheLaterCounts) {
  // front() needs at least one preset in the list.
  const scene::TPreset& preset = scene::Presets().front();
  const std::string name(preset.name);
  WriteBytes(folder_ / "a.tess", "tessaline-scene 1\nalfa = 30\n");
  // The two references are made with one source each, so a picture made from both can be matched
  // to the one that counted.
  Render({"--scene", Path("a.tess")}, "scene.png");
  Render({"--preset", name}, "preset.png");
  const struct {
    std::vector<std::string> args;
    const char* same;
    std::string note;
  } cases[] = {
      {{"--preset", name, "--scene", Path("a.tess")}, "scene.png", "--scene " + Path("a.tess")},
      {{"--scene=" + Path("a.tess"), "--preset=" + name}, "preset.png", "--preset " + name},
  };
  // The two cases swap the order, and the second also joins name and value with "=". The first
  // ends with --scene, so it must look like scene.png.
  for (const auto& c : cases) {
    const auto run = RenderWith(With(With(kSmall, c.args), {"-o", Path("both.png")}));
    ASSERT_EQ(run.status, 0) << run.err;
    // The whole of the error text is compared, so the note must come once and alone, although the
    // run succeeds.
    EXPECT_EQ(run.err, "tessaline: note: --preset and --scene both given; the later, " + c.note +
                           ", counts\n");
    EXPECT_EQ(Pixels(Path("both.png")).rgb, Pixels(Path(c.same)).rgb) << c.note;
  }
}

TEST_F(SceneOptions, ASceneThatCannotBeReadWritesNothing) {
  WriteBytes(folder_ / "bad.tess", "tessaline-scene 1\nalfa = 30\nbeta\n");
  // An unknown key is only left out with a warning, and the render goes on with status 0.
  WriteBytes(folder_ / "unknown.tess", "tessaline-scene 1\nbackground = red\n");
  const struct {
    const char* scene;
    int status;
    std::string err;
  } cases[] = {
      {"bad.tess", 1, "tessaline: cannot open scene " + Path("bad.tess") +
                          ": line 3: expected key = value\n"},
      {"missing.tess", 1,
       "tessaline: cannot open scene " + Path("missing.tess") + ": No such file or directory\n"},
      {"unknown.tess", 0,
       "tessaline: warning: " + Path("unknown.tess") + ": line 2: unknown key \"background\" left out\n"},
  };
  // The case that succeeds must stay last. It leaves out.png and out.tess in the shared folder,
  // and a failing case after it would find them there.
  for (const auto& c : cases) {
    const auto run = RenderWith(With(kSmall, {"--scene", Path(c.scene), "-o", Path("out.png"),
                                              "--save-scene", Path("out.tess")}));
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(std::filesystem::exists(folder_ / "out.png"), c.status == 0) << c.scene;
    EXPECT_EQ(std::filesystem::exists(folder_ / "out.tess"), c.status == 0) << c.scene;
  }
}

// Status 2 marks a wrong command line, while a run that starts and fails gives 1.
TEST_F(SceneOptions, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{"--save-scene", "a.txt"}, "--save-scene a.txt: the name must end in .tess"},
      {{"--save-scene", "a.tess/b"}, "--save-scene a.tess/b: the name must end in .tess"},
      // A name that is only the ending names no scene, as the desktop's Save scene holds too.
      {{"--save-scene", ".tess"}, "--save-scene .tess: the name must end in .tess"},
      {{"--save-scene", "dir/.TESS"}, "--save-scene dir/.TESS: the name must end in .tess"},
      {{"--scene"}, "--scene needs a value"},
  };
  for (const auto& c : cases) {
    const auto run = RenderWith(c.args);
    EXPECT_EQ(run.status, 2);
    // Only the start of the message is compared, so more text may follow the problem.
    EXPECT_TRUE(run.err.starts_with(std::string("tessaline render: ") + c.problem)) << run.err;
  }
  // --save-scene alone is something to do.
  EXPECT_EQ(RenderWith(With(kSmall, {"--save-scene", Path("A.TESS")})).status, 0);
  // The ending is accepted in capitals as well, and the file keeps the name as typed.
  EXPECT_TRUE(std::filesystem::exists(folder_ / "A.TESS"));
}

TEST_F(SceneOptions, StdoutAndFramesCarryTheirScenes) {
  const auto run = RenderWith(With(kSmall, {"--alfa", "20", "-o", "-"}));
  ASSERT_EQ(run.status, 0) << run.err;
  // The picture sent to stdout is put in a file because OpenScene takes a path.
  WriteBytes(folder_ / "stdout.png", run.out);
  const scene::TSceneRead fromStdout = scenefile::OpenScene(Path("stdout.png"));
  ASSERT_TRUE(fromStdout.read) << fromStdout.error;
  EXPECT_EQ(fromStdout.texts[field::EditAlfa], "20");

  const auto spin = RenderWith(
      With(kSmall, {"--alfa", "20", "--turntable", "4", "--grid", "-o", Path("spin-%d.png")}));
  ASSERT_EQ(spin.status, 0) << spin.err;
  // Four frames turn by 360 / 4 = 90 degrees from the given 20. Frame numbers start at 0, so
  // spin-0.png holds 20 and spin-3.png holds 290.
  const char* angles[] = {"20", "110", "200", "290"};
  for (int k = 0; k < 4; ++k) {
    const scene::TSceneRead frame = scenefile::OpenScene(Path("spin-" + std::to_string(k) + ".png"));
    ASSERT_TRUE(frame.read) << frame.error;
    EXPECT_EQ(frame.texts[field::EditAlfa], angles[k]);
    EXPECT_EQ(frame.options, scene::TDrawOptions{.grid = true});
  }
}

// A scene larger than a scene may be could not be opened again from the
// PNG, PDF or SVG or the scene file: the render says so and writes nothing, neither
// the picture nor the frames nor the scene file. A BMP carries no scene.
// The formula, a 1 after 70,000 zeros, is a number.
TEST_F(SceneOptions, AWriteOfASceneThatCouldNotBeReadBackIsRefused) {
  // At 70,001 characters the formula alone passes 64 KB (65,536 bytes), yet its value is 1, so the
  // surface can be drawn and only the size of the scene stands in the way.
  const std::string formula = std::string(70000, '0') + "1";
  // Builds the scene the run would write, with z alone changed from the defaults, so the byte
  // count in the message is worked out rather than typed in.
  const std::string scene = scene::WriteScene(
      [&] {
        scene::TPanelTexts texts = scene::DefaultTexts();
        texts[field::EditRovZ] = formula;
        return texts;
      }(),
      {});
  const std::string why = ": the scene takes " + std::to_string(scene.size()) +
                          " bytes; a scene file holds at most 64 KB\n";
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"-o", Path("big.png")}, "tessaline: cannot write " + Path("big.png") + why},
      {{"-o", Path("big.pdf")}, "tessaline: cannot write " + Path("big.pdf") + why},
      {{"-o", Path("big.svg")}, "tessaline: cannot write " + Path("big.svg") + why},
      {{"-o", "-"}, "tessaline: cannot write the picture to stdout" + why},
      {{"--turntable", "2", "-o", Path("big-%d.png")},
       "tessaline: cannot write " + Path("big-%d.png") + why},
      {{"-o", Path("big.bmp"), "--save-scene", Path("big.tess")},
       "tessaline: cannot write " + Path("big.tess") + why},
  };
  // The folder is shared by the cases and must be empty after each. The BMP run that succeeds
  // therefore comes after the loop.
  for (const auto& c : cases) {
    const auto run = RenderWith(With(With(kSmall, {"--z", formula}), c.args));
    EXPECT_EQ(run.status, 1) << c.args[1];
    EXPECT_EQ(run.err, c.err);
    // This matters for "-o -": no part of the picture may have gone to stdout before the refusal.
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path())) << c.args[1];
  }
  const auto bmp = RenderWith(With(kSmall, {"--z", formula, "-o", Path("big.bmp")}));
  EXPECT_EQ(bmp.status, 0) << bmp.err;
  EXPECT_TRUE(std::filesystem::exists(folder_ / "big.bmp"));
}

}  // namespace
