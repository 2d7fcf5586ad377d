// SPDX-License-Identifier: GPL-3.0-or-later
// The view window's "Export surface…" on the headless presentation: the
// mesh of the picture on screen, the same bytes the command line writes.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/CommandRun.h"
#include "support/HeadlessProgram.h"
#include "support/TempFolder.h"

namespace {

using testing_support::FileBytes;
using testing_support::HeadlessProgram;
using testing_support::TempFolder;

constexpr const char* kExport = "Export surface\xE2\x80\xA6";

TEST(ExportSurface, WritesThePicturesSurfaceAsTheCommandLineDoes) {
  HeadlessProgram program;
  TempFolder folder;
  EXPECT_FALSE(program.View().FindCommand(kExport)->Enabled);
  program.Panel().EditRovZ->SetText("r*s");
  program.Start();
  ASSERT_TRUE(program.View().FindCommand(kExport)->Enabled);
  // Typed after the picture was painted: the export keeps to the picture.
  program.Panel().EditRovZ->SetText("2*r");
  for (const char* name : {"surface.obj", "surface.ply", "surface.STL", "surface.glb"}) {
    SCOPED_TRACE(name);
    program.presenter.saveAnswer = (folder / name).string();
    program.View().Execute(kExport);
    ASSERT_TRUE(program.WaitForRuns());
    ASSERT_TRUE(program.presenter.boxes.empty()) << program.presenter.boxes[0].text;
    const std::string expected = (folder / (std::string("cli-") + name)).string();
    ASSERT_EQ(testing_support::RenderWith({"--z", "r*s", "--export-mesh", expected}).status, 0);
    EXPECT_EQ(FileBytes(folder / name), FileBytes(expected));
  }
  EXPECT_EQ(program.presenter.saveSuggestions.front(), "surface.glb");
}

TEST(ExportSurface, RefusesAnEndingItDoesNotWrite) {
  HeadlessProgram program;
  TempFolder folder;
  program.Start();
  program.presenter.saveAnswer = (folder / "surface.dae").string();
  program.View().Execute(kExport);
  ASSERT_TRUE(program.WaitForRuns());
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_NE(program.presenter.boxes[0].text.find("must end in .obj, .ply, .stl or .glb"),
            std::string::npos)
      << program.presenter.boxes[0].text;
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
