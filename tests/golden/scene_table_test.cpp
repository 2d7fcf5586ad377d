// SPDX-License-Identifier: GPL-3.0-or-later
// The scene table's reading rules, which scripts/regenerate-golden.sh follows
// too: what counts as a scene, how arguments split, which lines are refused.

#include <gtest/gtest.h>

#include "golden/SceneTable.h"

namespace golden {
namespace {

struct TableCase {
  const char* text;
  // Each scene as "line name arg|arg|..." or "line !problem-start".
  std::vector<std::string> expected;
};

std::string Summary(const Scene& scene) {
  std::string summary = std::to_string(scene.line) + " ";
  if (!scene.problem.empty()) return summary + "!" + scene.problem.substr(0, 12);
  summary += scene.name + " ";
  for (std::size_t i = 0; i < scene.arguments.size(); ++i)
    summary += (i ? "|" : "") + scene.arguments[i];
  return summary;
}

TEST(SceneTable, ReadsScenesAndReportsMalformedLines) {
  const TableCase cases[] = {
      {"# comment\n\nhat\t--x r*cos(s)  --x1=-3\t--y1 -3\n",
       {"3 hat --x|r*cos(s)|--x1=-3|--y1|-3"}},
      {"default\t\nbare\n", {"1 default ", "2 bare "}},
      {"bad-name\t--alfa 1\n\t--alfa 2\n",
       {"1 !a scene name", "2 !a scene name"}},
      {"twice\t--alfa 1\ntwice\t--alfa 2\n", {"1 twice --alfa|1", "2 !scene name u"}},
  };
  for (const TableCase& c : cases) {
    std::istringstream in(c.text);
    std::vector<std::string> actual;
    for (const Scene& scene : ParseScenes(in)) actual.push_back(Summary(scene));
    EXPECT_EQ(actual, c.expected) << c.text;
  }
}

TEST(SceneTable, AMissingFileIsOneSceneWithAProblem) {
  const std::vector<Scene> scenes = ReadSceneFile("/nonexistent/scenes.txt");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].problem, "cannot read /nonexistent/scenes.txt");
}

}  // namespace
}  // namespace golden
