// SPDX-License-Identifier: GPL-3.0-or-later
// render --notation common: formulas as people write them, number options
// as constant expressions, and what a run in the system's notation offers
// for a formula only common notation reads.

#include <gtest/gtest.h>

#include <fstream>

#include "scene/SceneText.h"
#include "support/CommandRun.h"
#include "support/TempFolder.h"

namespace {

using testing_support::FileBytes;
using testing_support::RenderWith;

class NotationOption : public testing::Test {
 protected:
  testing_support::TempFolder folder_;
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // The BMP a render writes (a BMP carries no scene text, only pixels).
  std::string Picture(std::vector<std::string> args) {
    const std::string path = Path("p" + std::to_string(++count_) + ".bmp");
    args.insert(args.end(), {"--size", "96", "-o", path});
    const auto run = RenderWith(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return FileBytes(path);
  }
  int count_ = 0;
};

TEST_F(NotationOption, ATranslatedFormulaPaintsAsItsTranslation) {
  const std::string common =
      Picture({"--notation", "common", "--x", "3 sin(u) cos(v)", "--y", "u**2 - v",
               "--z", "np.sin(v)", "--r2", "2pi"});
  const std::string system = Picture({"--x", "3*sin(r)*cos(s)", "--y", "r^2-s", "--z",
                                      "sin(s)", "--r2", "6.283185307179586"});
  EXPECT_FALSE(common.empty());
  EXPECT_EQ(common, system);
}

TEST_F(NotationOption, TheSystemsFormulasPaintTheSameInEitherNotation) {
  EXPECT_EQ(Picture({"--notation", "common"}), Picture({}));
  EXPECT_EQ(Picture({"--notation", "common", "--x", "-R*S+SIN(R)^2", "--z", "2^3^s"}),
            Picture({"--x", "-R*S+SIN(R)^2", "--z", "2^3^s"}));
}

TEST_F(NotationOption, ARefusedFormulaIsOfferedItsCommonReading) {
  const auto run = RenderWith({"--x", "3 sin(u) cos(v)", "-o", Path("a.png")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Chybny vyraz"), std::string::npos) << run.err;
  EXPECT_TRUE(run.err.ends_with(
      "tessaline: In common notation this reads as 3*sin(r)*cos(s); --notation common runs it\n"))
      << run.err;
  // Neither a formula common notation refuses too, nor one in common notation.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--x", "floor(u)"},
        std::vector<std::string>{"--notation", "common", "--x", "floor(u)"}}) {
    std::vector<std::string> all = args;
    all.insert(all.end(), {"-o", Path("b.png")});
    const auto refused = RenderWith(all);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.find("In common notation"), std::string::npos) << refused.err;
  }
}

TEST_F(NotationOption, InfoReportsTheTranslatedFormulasOnlyInCommonNotation) {
  const auto common = RenderWith({"--notation", "common", "--x", "2pi u", "--info"});
  ASSERT_EQ(common.status, 0) << common.err;
  EXPECT_NE(common.out.find("\"formulas\": {\"x\": \"2*pi*r\", \"y\": \"cos(r)*(4+2*cos(s))\", "
                            "\"z\": \"2*sin(s)\"},"),
            std::string::npos)
      << common.out;
  const auto system = RenderWith({"--info"});
  EXPECT_EQ(system.out.find("formulas"), std::string::npos);
}

// Dini's surface with its textbook constants (Wikipedia, "Dini's surface":
// a = 1, b = 0.2), declared in the scene: --info reports the formula that
// ran, the names read as their values.
TEST_F(NotationOption, InfoReportsTheFormulasWithTheDeclaredNamesRead) {
  const std::string scene = Path("dini.tess");
  std::ofstream(scene) << "tessaline-scene 1\n"
                          "s1 = 0.1\ns2 = 2\n"
                          "z = a (cos v + ln(tan(v/2))) + b u\n"
                          "notation = common\n"
                          "names = a = 1 in 0\u20262; b = 0.2 in 0..1\n";
  const auto run = RenderWith({"--scene", scene, "--info"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"z\": \"1*(cos(s)+ln(tan(s/2)))+0.2*r\"}"), std::string::npos)
      << run.out;
}

// A declared name spelt with the parameters' letters is the name, not N*T:
// no warning that N and T are 0.
TEST_F(NotationOption, ADeclaredNameDrawsNoWarningOfTheLettersItIsSpeltWith) {
  const std::string scene = Path("nt.tess");
  std::ofstream(scene) << "tessaline-scene 1\nnotation = common\nnames = nt = 2 in 0..3\n";
  const auto run = RenderWith({"--scene", scene, "--x", "nt sin(u) (4 + 2 cos v)", "--info"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("\"x\": \"2*sin(r)*(4+2*cos(s))\""), std::string::npos) << run.out;
}

// Declarations that cannot be read declare nothing; the command line says
// why, in common notation only, before the formula that needed them fails.
TEST_F(NotationOption, UnreadableNamesAreNamedWithWhy) {
  const std::string scene = Path("bad.tess");
  std::ofstream(scene) << "tessaline-scene 1\nx = a sin(u) (4 + 2 cos v)\n"
                          "notation = common\nnames = a = 1 in 2..0\n";
  const auto common = RenderWith({"--scene", scene, "--info"});
  EXPECT_EQ(common.status, 1);
  EXPECT_TRUE(common.err.starts_with("tessaline: warning: names: at character "))
      << common.err;
  EXPECT_NE(common.err.find("; the formulas read no declared names\n"), std::string::npos)
      << common.err;
  const auto system = RenderWith({"--scene", scene, "--notation", "system", "--x", "r", "--info"});
  EXPECT_EQ(system.status, 0) << system.err;
  EXPECT_EQ(system.err, "");
}

TEST_F(NotationOption, ConstantExpressionsOnlyInCommonNotation) {
  const auto common = RenderWith({"--notation", "common", "--r2", "2pi", "--s1", "-pi/2",
                                  "--x1", "-3.5e-1*20", "--info"});
  ASSERT_EQ(common.status, 0) << common.err;
  const auto plain = RenderWith({"--r2", "6.283185307179586", "--s1", "-1.5707963267948966",
                                 "--x1", "-7", "--info"});
  EXPECT_EQ(common.out.substr(common.out.find("\"I\"")), plain.out.substr(plain.out.find("\"I\"")));
  const auto system = RenderWith({"--r2", "2pi", "--info"});
  EXPECT_EQ(system.status, 2);
  EXPECT_EQ(system.err, "tessaline: --r2 \"2pi\" is not a number\n");
  const auto neither = RenderWith({"--notation", "common", "--r2", "2u", "--info"});
  EXPECT_EQ(neither.status, 2);
  EXPECT_EQ(neither.err, "tessaline: --r2 \"2u\" is not a number\n");
}

TEST_F(NotationOption, TheSceneKeepsTheFormulasAsTypedWithTheNotation) {
  const auto saved = RenderWith({"--notation", "common", "--x", "3 sin(u) cos(v)",
                                 "--save-scene", Path("a.tess"), "--info"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  const std::string scene = FileBytes(Path("a.tess"));
  EXPECT_NE(scene.find("x = 3 sin(u) cos(v)\n"), std::string::npos) << scene;
  EXPECT_TRUE(scene.ends_with("notation = common\n")) << scene;
  // Read back, the scene runs in common notation; --notation system overrides it.
  EXPECT_EQ(RenderWith({"--scene", Path("a.tess"), "--info"}).status, 0);
  const auto overridden =
      RenderWith({"--scene", Path("a.tess"), "--notation", "system", "--info"});
  EXPECT_EQ(overridden.status, 1);
  EXPECT_NE(overridden.err.find("In common notation this reads as"), std::string::npos);
  const auto bad = RenderWith({"--notation", "python", "--info"});
  EXPECT_EQ(bad.status, 2);
}

// A turntable in common notation turns from the value of its first angle.
TEST_F(NotationOption, ATurntableTurnsFromAConstantExpression) {
  const auto frames = [this](const std::vector<std::string>& alfa, const std::string& name) {
    std::vector<std::string> args = {"--turntable", "4", "--size", "48", "-o", Path(name)};
    args.insert(args.end(), alfa.begin(), alfa.end());
    const auto run = RenderWith(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return FileBytes(Path(name));
  };
  const std::string common = frames({"--notation", "common", "--alfa", "90/2"}, "a.gif");
  EXPECT_FALSE(common.empty());
  EXPECT_EQ(common, frames({"--alfa", "45"}, "b.gif"));
  EXPECT_NE(common, frames({"--alfa", "90"}, "c.gif"));
}

}  // namespace
