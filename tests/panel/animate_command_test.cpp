// SPDX-License-Identifier: GPL-3.0-or-later
// The view window's "Animate…" on the headless presentation: the dialog's
// proposal, the GIF and the video it writes against the command line's
// --animate, its progress and cancel, what it refuses, and a failing frame.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/CommandRun.h"
#include "support/HeadlessProgram.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kAnimate = "Animate\xE2\x80\xA6";

class AnimateCommand : public ::testing::Test {
 protected:
  panel::TControl_Panel& Panel() { return program.Panel(); }
  // The panel's torus with its tube radius K, painted once.
  void StartTube(const char* z = "k*sin(s)") {
    Panel().EditRovX->SetText("sin(r)*(4+k*cos(s))");
    Panel().EditRovY->SetText("cos(r)*(4+k*cos(s))");
    Panel().EditRovZ->SetText(z);
    program.Start();
  }
  // Chooses Animate…, its dialog answering K from `from` to `to` in
  // `frames` frames into `name` in the folder.
  void Animate(const std::string& from, const std::string& to, int frames,
               const std::string& name) {
    program.presenter.animationAnswer =
        forms::AnimationAsk{{"K", "N", "T"}, 0, from, to, frames, 2, 720, (folder / name).string()};
    program.View().Execute(kAnimate);
  }
  // The same animation from the command line, at the view's size.
  std::string CommandLine(const std::string& sweep, int frames, const std::string& name) {
    std::vector<std::string> args = {"--animate", sweep, "--frames", std::to_string(frames),
                                     "--size", "500", "-o", (folder / name).string()};
    for (int f = 0; f < scene::field::kCount; ++f) {
      const auto option = scene::FieldDesign(static_cast<scene::field::Field>(f)).option;
      if (!option.empty()) args.insert(args.end(), {std::string(option), Panel().Texts()[f]});
    }
    const testing_support::Rendered run = testing_support::RenderWith(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return testing_support::FileBytes((folder / name).string());
  }
  bool NothingWritten() { return std::filesystem::is_empty(folder.Path()); }

  testing_support::HeadlessProgram program;
  testing_support::TempFolder folder;
};

TEST_F(AnimateCommand, WritesTheCommandLinesGifAndVideo) {
  EXPECT_FALSE(program.View().FindCommand(kAnimate)->Enabled);  // before the first picture
  StartTube();
  EXPECT_TRUE(program.View().FindCommand(kAnimate)->Enabled);
  Animate("0.5", "1.5", 4, "grow.gif");
  ASSERT_EQ(program.presenter.animationAsked.size(), 1u);
  // The slider's range is proposed.
  EXPECT_EQ(program.presenter.animationAsked[0].from, "0");
  EXPECT_EQ(program.presenter.animationAsked[0].to, "1");
  EXPECT_TRUE(program.presenter.boxes.empty()) << program.presenter.boxes[0].text;
  ASSERT_EQ(program.presenter.progress.size(), 1u);
  EXPECT_EQ(program.presenter.progress[0].title, "Saving animation");
  EXPECT_EQ(program.presenter.progress[0].total, 5);  // the palette, then the frames
  EXPECT_EQ(program.presenter.progress[0].steps.back(), 5);
  EXPECT_TRUE(program.presenter.progress[0].closed);
  const std::string gif = testing_support::FileBytes((folder / "grow.gif").string());
  EXPECT_GT(gif.size(), 1000u);
  EXPECT_TRUE(gif == CommandLine("k=0.5:1.5", 4, "command-line.gif")) << "not the same GIF";
  // The next dialog proposes what was asked last.
  Animate("0", "2", 3, "grow.webm");
  EXPECT_EQ(program.presenter.animationAsked[1].frames, 4);
  EXPECT_EQ(program.presenter.animationAsked[1].path, (folder / "grow.gif").string());
  EXPECT_TRUE(program.presenter.boxes.empty()) << program.presenter.boxes[0].text;
  EXPECT_EQ(program.presenter.progress[1].total, 3);  // a video has no palette
  const std::string video = testing_support::FileBytes((folder / "grow.webm").string());
  EXPECT_GT(video.size(), 1000u);
  EXPECT_TRUE(video == CommandLine("k=0:2", 3, "command-line.webm")) << "not the same video";
}

TEST_F(AnimateCommand, ACancelOrACancelledDialogWritesNothing) {
  StartTube();
  program.presenter.animationAnswer.reset();
  program.View().Execute(kAnimate);
  EXPECT_TRUE(program.presenter.progress.empty());
  program.presenter.cancelAt = 2;
  Animate("0", "1", 6, "grow.gif");
  EXPECT_TRUE(program.presenter.boxes.empty());
  EXPECT_TRUE(program.presenter.progress.back().closed);
  EXPECT_TRUE(NothingWritten());
}

TEST_F(AnimateCommand, WhatItRefusesIsSaidInABoxAndWritesNothing) {
  StartTube();
  const struct {
    std::string from, to;
    int frames;
    std::string name, box;
  } cases[] = {
      {"0", "1", 4, "grow.png", "cannot save the animation as "},
      {"0", "x", 4, "grow.gif", "cannot animate K from \"0\" to \"x\": both must be numbers"},
      {"0", "1", 1, "grow.gif", "an animation has 2 to 720 frames, not 1"},
  };
  for (const auto& c : cases) {
    program.presenter.boxes.clear();
    Animate(c.from, c.to, c.frames, c.name);
    ASSERT_EQ(program.presenter.boxes.size(), 1u) << c.box;
    EXPECT_EQ(program.presenter.boxes[0].text.substr(0, c.box.size()), c.box);
  }
  EXPECT_TRUE(program.presenter.progress.empty());
  EXPECT_TRUE(NothingWritten());
}

TEST_F(AnimateCommand, AFailingFrameNamesItsValueAndWritesNothing) {
  StartTube("sqrt(k)*sin(s)");
  Animate("1", "-1", 3, "grow.gif");
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  const std::string& box = program.presenter.boxes[0].text;
  EXPECT_EQ(box.rfind("frame 2 (K = -1): ", 0), 0u) << box;
  EXPECT_TRUE(NothingWritten());
}

}  // namespace
