// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's Save picture as PDF or SVG and at a size and anti-aliasing
// of its own, and Save turntable as video, on the headless presentation:
// the bytes the command line writes for the picture's scene, read back by
// readers nobody here wrote (pdftoppm, rsvg-convert, ffprobe).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/CommandRun.h"
#include "support/HeadlessProgram.h"
#include "support/PictureReader.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

namespace {

using testing_support::FileBytes;
using testing_support::HeadlessProgram;
using testing_support::RenderWith;
using testing_support::RunTool;
using testing_support::TempFolder;

// Drives the desktop program without a window and holds each saved file against an independent
// source. The fixture types one scene into the panel and paints it; a save then runs through the
// menu with the dialog's answer set beforehand. Pictures are compared byte for byte with what the
// command line writes for the same scene, and some are also drawn back by outside tools. Videos
// are checked through what ffprobe reports. The scene is stated twice, in the panel and in the
// command line's arguments, and the two must stay equal.
constexpr const char* kSavePicture = "Save picture\xE2\x80\xA6";
constexpr const char* kSaveTurntable = "Save turntable\xE2\x80\xA6";

// The mean difference per channel, in levels, of two pictures of one size.
double MeanDifference(const testing_support::RgbPicture& a, const testing_support::RgbPicture& b) {
  double sum = 0;
  // Walks b by a's length, so both pictures must have the same width and height; the caller
  // asserts that first. Channel differences of 0, 2 and 4 give (0+2+4)/3 = 2.0.
  for (std::size_t k = 0; k < a.rgb.size(); ++k) sum += std::abs(int(a.rgb[k]) - int(b.rgb[k]));
  return sum / double(a.rgb.size());
}

class SavePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    // These two texts must match --z and --alfa in CommandLine, or every byte comparison fails.
    program.Panel().EditRovZ->SetText("r*s/4");
    program.Panel().EditAlfa->SetText("50");
    program.Start();
  }
  // Saves through the menu as `name`, waits for the writing, and expects
  // no box.
  void SaveAs(const char* command, const std::string& name) {
    // Drops boxes of earlier saves, so that the check below speaks of this one alone.
    program.presenter.boxes.clear();
    program.presenter.saveAnswer = (folder / name).string();
    program.View().Execute(command);
    ASSERT_TRUE(program.WaitForRuns());
    // The message reads boxes[0] only when the check fails, which is when there is a box.
    ASSERT_TRUE(program.presenter.boxes.empty()) << program.presenter.boxes[0].text;
    ASSERT_TRUE(std::filesystem::exists(folder / name));
    ASSERT_GT(std::filesystem::file_size(folder / name), 0u);
  }
  // The command line's file for the same scene.
  std::string CommandLine(const std::string& name, std::vector<std::string> more = {}) {
    // The prefix keeps this file from replacing the desktop's in the same folder, while the ending
    // that names the format stays.
    const std::string path = (folder / ("cli-" + name)).string();
    std::vector<std::string> args = {"--z", "r*s/4", "--alfa", "50"};
    args.insert(args.end(), more.begin(), more.end());
    args.insert(args.end(), {"-o", path});
    const auto run = RenderWith(args);
    // An ASSERT would not compile here, since it returns nothing and this method returns a string.
    EXPECT_EQ(run.status, 0) << run.err;
    return path;
  }

  HeadlessProgram program;
  TempFolder folder;
};

TEST_F(SavePicture, AsPdfOrSvgWritesTheCommandLinesShapesAtTheViewsSize) {
  const image::TBitmap& viewed = program.View().Picture();
  const testing_support::RgbPicture shown = testing_support::FromBitmap(viewed);
  const std::string size = std::to_string(viewed.Width()) + "x" + std::to_string(viewed.Height());
  // The capital ending checks that the format is recognised whatever the case.
  for (const char* name : {"view.pdf", "view.SVG"}) {
    SCOPED_TRACE(name);
    SaveAs(kSavePicture, name);
    // Offered at the view's size, not anti-aliased.
    const forms::PictureShapeChoice& offered = program.presenter.shapeSuggestions.back();
    EXPECT_EQ(offered.width, viewed.Width());
    EXPECT_EQ(offered.height, viewed.Height());
    EXPECT_EQ(offered.antialias, 1);
    const std::string path = (folder / name).string();
    EXPECT_EQ(FileBytes(path), FileBytes(CommandLine(name, {"--size", size})));
    // Drawn back at its size, it shows the view's picture.
    const std::string png = path + ".png";
    // At 72 dots per inch one PDF point becomes one pixel, so the drawing keeps the view's size.
    // pdftoppm adds .png to the name it is given, while rsvg-convert takes the whole name; both
    // end up at `png`.
    const std::string command =
        std::string(name).ends_with(".pdf")
            ? "pdftoppm -png -r 72 -singlefile '" + path + "' '" + path + "'"
            : "rsvg-convert -o '" + png + "' '" + path + "'";
    ASSERT_EQ(RunTool(command).status, 0) << command;
    testing_support::RgbPicture drawn;
    ASSERT_TRUE(testing_support::ReadPng(png, drawn));
    ASSERT_EQ(drawn.width, shown.width);
    ASSERT_EQ(drawn.height, shown.height);
    // Other programs rasterise edges their own way, so a small mean difference is allowed rather
    // than equal pixels.
    EXPECT_LE(MeanDifference(drawn, shown), 2.0);
  }
}

TEST_F(SavePicture, AtASizeAndAntiAliasingChosenInTheDialog) {
  program.presenter.shapeAnswer = forms::PictureShapeChoice{300, 200, 2};
  for (const char* name : {"small.png", "small.svg"}) {
    SCOPED_TRACE(name);
    SaveAs(kSavePicture, name);
    EXPECT_EQ(FileBytes(folder / name),
              FileBytes(CommandLine(name, {"--size", "300x200", "--antialias", "2"})));
  }
  // Anti-aliasing by 2 must not enlarge the picture: the SVG still draws at 300x200, not 600x400.
  const testing_support::ToolOutput read =
      RunTool("rsvg-convert '" + (folder / "small.svg").string() + "' | identify -");
  EXPECT_NE(read.text.find("300x200"), std::string::npos) << read.text;
}

TEST_F(SavePicture, TurntablesAsMp4OrWebMVideo) {
  for (const char* name : {"spin.mp4", "spin.webm"}) {
    SCOPED_TRACE(name);
    SaveAs(kSaveTurntable, name);
    const std::string path = (folder / name).string();
    // -count_frames makes ffprobe decode the stream and count, which fills nb_read_frames; nw=1
    // leaves bare key=value lines to search.
    const testing_support::ToolOutput probe = RunTool(
        "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
        "stream=codec_name,nb_read_frames,width,height,r_frame_rate -of default=nw=1 '" +
        path + "'");
    ASSERT_EQ(probe.status, 0) << probe.text;
    EXPECT_NE(probe.text.find(std::string(name).ends_with(".mp4") ? "codec_name=h264"
                                                                  : "codec_name=vp9"),
              std::string::npos)
        << probe.text;
    // 36 frames at 24 a second make a turn of 1.5 seconds.
    EXPECT_NE(probe.text.find("nb_read_frames=36"), std::string::npos) << probe.text;
    EXPECT_NE(probe.text.find("r_frame_rate=24/1"), std::string::npos) << probe.text;
    EXPECT_NE(probe.text.find("width=500\nheight=500"), std::string::npos) << probe.text;
  }
  // Not through SaveAs, which expects a file and no box. The last SaveAs left the boxes empty, so
  // the single box counted below comes from this refusal.
  program.presenter.saveAnswer = (folder / "spin.avi").string();
  program.View().Execute(kSaveTurntable);
  ASSERT_TRUE(program.WaitForRuns());
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_EQ(program.presenter.boxes[0].text, "cannot save the turntable as " +
                                                 (folder / "spin.avi").string() +
                                                 ": the name must end in .gif, .mp4 or .webm");
  EXPECT_FALSE(std::filesystem::exists(folder / "spin.avi"));
}

}  // namespace
