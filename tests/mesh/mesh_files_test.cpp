// SPDX-License-Identifier: GPL-3.0-or-later
// The mesh files `render --export-mesh` writes, each read back by a reader
// nobody here wrote: assimp for every format, ADMesh for the solid's STL
// and the Khronos glTF validator for GLB (scripts/setup.sh installs them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

namespace {

using testing_support::FileBytes;
using testing_support::RenderWith;
using testing_support::Figure;
using testing_support::RunTool;
using testing_support::TempFolder;

// A sphere of radius 2 and the default torus, whose counts the mesh tests
// work out: 264 points and 462 triangles for the torus.
const std::vector<std::string> kTorus = {};
const std::vector<std::string> kSphere = {
    "--x", "2*sin(r)*cos(s)", "--y", "2*sin(r)*sin(s)", "--z", "2*cos(r)",
    "--r1", "0", "--r2", "3.14159", "--segm-r", "12",
    "--s1", "0", "--s2", "6.28318", "--segm-s", "16"};

TEST(MeshFiles, EveryFormatReadsBackInAssimpWithItsCounts) {
  TempFolder folder;
  for (const char* ending : {"obj", "ply", "stl", "glb"}) {
    SCOPED_TRACE(ending);
    const std::string path = folder / (std::string("torus.") + ending);
    const auto rendered = RenderWith({"--export-mesh", path});
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    const testing_support::ToolOutput info = RunTool("assimp info '" + path + "'");
    ASSERT_EQ(info.status, 0) << info.text;
    EXPECT_EQ(Figure(info.text, "Faces"), 462) << info.text;
    // STL keeps no shared vertices, which assimp joins by its own rules.
    if (std::string(ending) != "stl") EXPECT_EQ(Figure(info.text, "Vertices"), 264) << info.text;
  }
}

TEST(MeshFiles, ObjKeepsTheModelsOwnCoordinatesBitForBit) {
  TempFolder folder;
  const std::string path = folder / "saddle.obj";
  ASSERT_EQ(RenderWith({"--x", "r", "--y", "s", "--z", "r*s/3", "--r1", "0", "--r2", "1",
                        "--segm-r", "4", "--s1", "0", "--s2", "1", "--segm-s",
                        "4", "--export-mesh", path})
                .status,
            0);
  std::istringstream lines(FileBytes(path));
  std::string kind;
  int points = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    words >> kind;
    if (kind != "v") continue;
    double x, y, z;
    words >> x >> y >> z;
    EXPECT_EQ(z, x * y / 3) << line;  // the evaluator's value, in double
    ++points;
  }
  EXPECT_EQ(points, 36);  // the painted 5 x 5 cells' grid points
}

TEST(MeshFiles, ASolidOfSomeThicknessIsClosedForAdmesh) {
  TempFolder folder;
  for (const auto& [name, args] : {std::pair{"torus", kTorus}, std::pair{"sphere", kSphere}}) {
    SCOPED_TRACE(name);
    const std::string path = folder / (std::string(name) + ".stl");
    std::vector<std::string> command = args;
    command.insert(command.end(), {"--export-mesh", path, "--thickness", "0.1"});
    const auto rendered = RenderWith(command);
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    const testing_support::ToolOutput report = RunTool("admesh '" + path + "'");
    ASSERT_EQ(report.status, 0) << report.text;
    EXPECT_EQ(Figure(report.text, "Total disconnected facets"), 0) << report.text;
    EXPECT_EQ(Figure(report.text, "Facets reversed"), 0) << report.text;
    EXPECT_EQ(Figure(report.text, "Backwards edges"), 0) << report.text;
    EXPECT_EQ(Figure(report.text, "Number of parts"), 1) << report.text;
  }
}

TEST(MeshFiles, GlbPassesTheKhronosValidator) {
  TempFolder folder;
  for (const auto& [name, args] : {std::pair{"torus", kTorus}, std::pair{"sphere", kSphere}}) {
    SCOPED_TRACE(name);
    const std::string path = folder / (std::string(name) + ".glb");
    std::vector<std::string> command = args;
    command.insert(command.end(), {"--export-mesh", path});
    ASSERT_EQ(RenderWith(command).status, 0);
    const testing_support::ToolOutput report = RunTool(std::string("node '") + TESSALINE_TEST_SOURCE +
                              "/mesh/validate-gltf.js' '" + TESSALINE_TOOLS +
                              "/node_modules/gltf-validator' '" + path + "'");
    EXPECT_EQ(report.status, 0) << report.text;
  }
}

TEST(MeshFiles, WrongNamesAndValuesAreRefusedBeforeAnyRun) {
  TempFolder folder;
  const std::string stl = folder / "a.stl";
  struct Case {
    std::vector<std::string> args;
    const char* problem;
  };
  const std::vector<Case> cases = {
      {{"--export-mesh", folder / "a.dae"},
       ": the name must end in .obj, .ply, .stl or .glb"},
      {{"--export-mesh", folder / ".obj"}, "the name must end in"},
      {{"--export-mesh", folder / "a.obj", "--thickness", "1"}, "for an .stl file only"},
      {{"--export-mesh", stl, "--thickness", "0"}, "--thickness must be a number above 0"},
      {{"--export-mesh", stl, "--thickness", "nan"}, "--thickness must be a number above 0"},
      {{"--thickness", "1", "-o", folder / "a.png"}, "--thickness needs --export-mesh"},
      {{"--export-mesh", stl, "--turntable", "4", "-o", folder / "a.gif"},
       "cannot go with --turntable"},
  };
  for (const Case& c : cases) {
    const auto rendered = RenderWith(c.args);
    EXPECT_EQ(rendered.status, 2) << c.problem;
    EXPECT_NE(rendered.err.find(c.problem), std::string::npos) << rendered.err;
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// STL keeps single precision numbers: a solid thicker than they reach is
// refused, not written as infinities, and the file in place stays.
TEST(MeshFiles, ASolidBeyondSinglePrecisionIsRefusedAndTheOldFileStays) {
  TempFolder folder;
  const std::string path = folder / "thick.stl";
  ASSERT_EQ(RenderWith({"--export-mesh", path}).status, 0);
  const std::string before = FileBytes(path);
  const auto rendered = RenderWith({"--export-mesh", path, "--thickness", "1e308"});
  EXPECT_EQ(rendered.status, 1);
  EXPECT_NE(rendered.err.find("cannot write " + path + ": "), std::string::npos) << rendered.err;
  EXPECT_EQ(FileBytes(path), before);
  ASSERT_EQ(RenderWith({"--export-mesh", path, "--thickness", "1e30"}).status, 0);
}

TEST(MeshFiles, ARunThatStopsWritesNoMesh) {
  TempFolder folder;
  const std::string path = folder / "never.obj";
  const auto rendered = RenderWith({"--z", "sqrt(r-9)", "--export-mesh", path});
  EXPECT_EQ(rendered.status, 1);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace

namespace {

// A fine grid's mesh: where the system's grid holds the counts, the same
// file; beyond it, read back with a triangle pair for each of the 600 x 150
// cells of the default torus that its walk paints.
TEST(MeshFiles, AFineGridsMeshIsAsAnyGrids) {
  TempFolder folder;
  const std::vector<std::string> counts = {"--segm-r", "400", "--segm-s", "90"};
  std::vector<std::string> system = counts, fine = counts;
  system.insert(system.end(), {"--export-mesh", folder / "system.obj"});
  fine.insert(fine.end(), {"--fine-grid", "--export-mesh", folder / "fine.obj"});
  ASSERT_EQ(RenderWith(system).status, 0);
  ASSERT_EQ(RenderWith(fine).status, 0);
  EXPECT_GT(FileBytes(folder / "system.obj").size(), 400u * 90 * 20);
  EXPECT_TRUE(FileBytes(folder / "fine.obj") == FileBytes(folder / "system.obj"));
  for (const char* ending : {"ply", "glb"}) {
    SCOPED_TRACE(ending);
    const std::string path = folder / (std::string("fine.") + ending);
    const auto rendered = RenderWith({"--fine-grid", "--segm-r", "600", "--segm-s", "150",
                                      "--export-mesh", path});
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    const testing_support::ToolOutput info = RunTool("assimp info '" + path + "'");
    ASSERT_EQ(info.status, 0) << info.text;
    EXPECT_EQ(Figure(info.text, "Faces"), 2 * 600 * 150) << info.text;
  }
}

}  // namespace
