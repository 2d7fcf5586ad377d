// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every scene of tests/data/golden/scenes.txt with the built program
// and compares the written picture with the kept one. Pixels are compared,
// not file bytes, so the PNG encoder's settings may change without breaking
// the test. scripts/regenerate-golden.sh re-renders the kept pictures.

#include <gtest/gtest.h>

#include "golden/PixelDifference.h"
#include "golden/ProgramRun.h"
#include "golden/SceneTable.h"

namespace golden {
namespace {

using testing_support::RgbPicture;

const std::filesystem::path kGoldenFolder = TESSALINE_TEST_DATA "/golden";

class GoldenPicture : public testing::TestWithParam<Scene> {};

TEST_P(GoldenPicture, RenderedPictureEqualsTheKeptOne) {
  const Scene& scene = GetParam();
  ASSERT_EQ(scene.problem, "") << "scenes.txt line " << scene.line;
  TempFolder folder;
  ASSERT_FALSE(folder.Path().empty()) << "no temporary folder";

  const std::filesystem::path written = folder.Path() / "picture.png";
  std::vector<std::string> arguments{"render"};
  arguments.insert(arguments.end(), scene.arguments.begin(), scene.arguments.end());
  arguments.insert(arguments.end(), {"-o", written.string()});
  const RunResult run = RunIn(folder.Path(), TESSALINE_PROGRAM, arguments);
  ASSERT_EQ(run.status, 0) << TESSALINE_PROGRAM
                           << (run.status == 127 ? " could not be started" : " stopped") << ":\n"
                           << run.output;

  RgbPicture rendered, kept;
  ASSERT_TRUE(testing_support::ReadPng(written.string(), rendered)) << written;
  const std::filesystem::path keptPath = kGoldenFolder / (scene.name + ".png");
  ASSERT_TRUE(testing_support::ReadPng(keptPath.string(), kept))
      << "cannot read " << keptPath << "; scripts/regenerate-golden.sh renders it";
  ASSERT_EQ(rendered.width, kept.width);
  ASSERT_EQ(rendered.height, kept.height);

  const PixelDifference difference = ComparePixels(rendered, kept);
  if (difference.count != 0) folder.Keep();  // so the two pictures can be looked at
  EXPECT_EQ(difference.count, 0) << Describe(difference, rendered, kept)
                                 << "\nrendered picture: " << written;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, GoldenPicture, testing::ValuesIn(ReadSceneFile(kGoldenFolder / "scenes.txt")),
    [](const testing::TestParamInfo<Scene>& row) {
      // A malformed line has no usable name; its line number tells it apart.
      return row.param.problem.empty() ? row.param.name
                                        : "line_" + std::to_string(row.param.line);
    });

}  // namespace
}  // namespace golden
