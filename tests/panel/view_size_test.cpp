// SPDX-License-Identifier: GPL-3.0-or-later
// The view window following its size on the headless presentation: the
// picture for a client area, y to for its shape, one run once the size
// settles, and the picture the same as the command line's at that size.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "panel/ViewSize.h"
#include "scene/SceneText.h"
#include "support/CommandRun.h"
#include "support/HeadlessProgram.h"
#include "support/SameTextsRun.h"
#include "support/TempFolder.h"

namespace {

using testing_support::HeadlessProgram;
namespace field = scene::field;

TEST(ViewPictureSize, IsTheClientAreaInDevicePixelsWithinThePictureBounds) {
  const struct {
    int width, height;
    double ratio;
    panel::TPictureSize picture;
  } cases[] = {
      {500, 500, 1, {500, 500}},      // the first size
      {600, 400, 2, {1200, 800}},     // a screen scaled by 2
      {601, 401, 1.25, {751, 501}},   // a fractional scale, rounded
      {1600, 1000, 1, {1600, 1000}},  // maximised
      {0, 0, 1, {16, 16}},            // a window with no client area
      {10, 700, 1, {16, 700}},
      {10000, 300, 1, {8192, 300}},
      {5000, 100, 2, {8192, 200}},
      {300, 200, 0, {300, 200}},      // no ratio known: one device pixel a pixel
  };
  for (const auto& c : cases)
    EXPECT_EQ(panel::ViewPictureSize(c.width, c.height, c.ratio), c.picture)
        << c.width << " x " << c.height << " at " << c.ratio;
}

// y to = y from + H * (x to - x from) / W for the picture's W x H, shown with
// two decimals, when the window's edges are typed after the resize.
TEST(ViewSize, YToFollowsTheShapeOfTheView) {
  const struct {
    int width, height;
    double ratio;
    const char* y2;
  } cases[] = {
      {500, 500, 1, "10.00"},   // as designed: y from + (x to - x from)
      {800, 600, 1, "5.75"},    // wider than high: -7 + 600 * 17 / 800
      {400, 1000, 1, "35.50"},  // higher than wide
      {600, 400, 2, "4.33"},    // the shape, not the scale, counts
      {0, 500, 1, "524.25"},    // at least 16 pixels wide: -7 + 500 * 17 / 16
  };
  for (const auto& c : cases) {
    HeadlessProgram program;
    program.View().Resized(c.width, c.height, c.ratio);
    program.presenter.RunPosted();
    program.Panel().EditX1->SetText("-7");
    program.Panel().EditY1->SetText("-7");
    program.Panel().EditX2->SetText("10");
    program.Panel().EditX2->Exit();
    EXPECT_EQ(program.Panel().EditY2->Text(), c.y2) << c.width << " x " << c.height;
    EXPECT_TRUE(program.presenter.boxes.empty());
  }
}

// Before any Start the resized view is white at its new size, and nothing
// runs.
TEST(ViewSize, BeforeTheFirstStartThePicturesTakeTheSizeWhite) {
  HeadlessProgram program;
  program.View().Resized(300, 200, 2);
  EXPECT_EQ(program.View().Picture().Width(), 500);  // until the size settles
  program.presenter.RunPosted();
  const image::TBitmap& picture = program.View().Image->Picture;
  EXPECT_EQ(picture.Width(), 600);
  EXPECT_EQ(picture.Height(), 400);
  EXPECT_TRUE(HeadlessProgram::AllPixels(picture, 255, 255, 255));
  EXPECT_EQ(program.View().MemoryImage->Picture.Width(), 0);  // never drawn on
  // The controls fill the client area, in pixels of the window.
  EXPECT_EQ(program.View().Image->Width(), 300);
  EXPECT_EQ(program.View().Image->Height(), 200);
  EXPECT_EQ(program.View().Panel->Width(), 300);
  // The window widens about its centre: 14 * 600 / 400 across.
  EXPECT_EQ(program.Panel().EditX1->Text(), "-10.5");
  EXPECT_EQ(program.Panel().EditX2->Text(), "10.5");
  EXPECT_EQ(program.Panel().EditY2->Text(), "7");
  EXPECT_EQ(program.presenter.repaints, 1);
}

// Several changes of size in a row: one run, at the last size, and the
// window keeps showing the last picture until it arrives.
TEST(ViewSize, AQuickSeriesOfResizesPaintsOnceAtTheLastSize) {
  HeadlessProgram program;
  program.Start();
  const image::TBitmap first = program.View().Picture();
  std::vector<std::pair<int, int>> repainted;
  program.presenter.onRepaint = [&](forms::TImage& image) {
    repainted.emplace_back(image.Picture.Width(), image.Picture.Height());
  };
  for (const auto& [width, height] : {std::pair{700, 500}, {800, 300}, {640, 480}})
    program.View().Resized(width, height, 1);
  EXPECT_TRUE(repainted.empty());
  EXPECT_EQ(program.View().Picture().Width(), 500);
  EXPECT_TRUE(testing_support::SamePixels(program.View().Picture(), first));
  program.presenter.RunPosted();
  EXPECT_EQ(repainted, (std::vector<std::pair<int, int>>{{640, 480}}));
  EXPECT_EQ(program.View().Picture().Width(), 640);
  EXPECT_EQ(program.View().Picture().Height(), 480);
  // Back to the size already painted: nothing runs again.
  program.View().Resized(700, 500, 1);
  program.View().Resized(640, 480, 1);
  program.presenter.RunPosted();
  EXPECT_EQ(repainted.size(), 1u);
  EXPECT_TRUE(program.presenter.boxes.empty());
}

// What the desktop paints at a size, and saves, is what `render --size WxH`
// writes for the panel's texts.
TEST(ViewSize, SavePictureIsTheCommandLinesPictureAtTheViewsSize) {
  const struct {
    int width, height;
    double ratio;
    const char* size;
  } cases[] = {{500, 500, 1, "500"}, {800, 600, 1, "800x600"}, {300, 450, 1, "300x450"},
               {400, 250, 2, "800x500"}};
  const testing_support::TempFolder folder;
  for (const auto& c : cases) {
    HeadlessProgram program;
    program.Panel().EditAlfa->SetText("40");
    program.Panel().EditX1->SetText("-6");
    program.Panel().EditX1->Exit();
    program.View().Resized(c.width, c.height, c.ratio);
    program.presenter.RunPosted();
    program.Start();
    const std::string desktop = (folder / "desktop.png").string();
    program.presenter.saveAnswer = desktop;
    program.Panel().Execute("Save picture\xE2\x80\xA6");
    const std::string command = (folder / "command.png").string();
    std::vector<std::string> args = {"--size", c.size, "-o", command};
    const scene::TPanelTexts texts = program.Panel().Texts();
    for (int f = 0; f < field::kCount; ++f) {
      const std::string_view option = scene::FieldDesign(static_cast<field::Field>(f)).option;
      if (!option.empty()) args.insert(args.end(), {std::string(option), texts[f]});
    }
    const auto run = testing_support::RenderWith(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string saved = testing_support::FileBytes(desktop);
    EXPECT_FALSE(saved.empty()) << c.size;
    EXPECT_EQ(saved, testing_support::FileBytes(command)) << c.size;
  }
}

// Save picture of a scene that its PNG could not carry back (a 70,000
// character formula) says why in a box and writes nothing.
TEST(ViewSize, SavePictureRefusesASceneThatCouldNotBeReadBack) {
  const testing_support::TempFolder folder;
  HeadlessProgram program;
  program.Panel().EditRovZ->SetText(std::string(70000, '0') + "1");
  program.Start();
  ASSERT_TRUE(program.presenter.boxes.empty());
  const std::string path = (folder / "big.png").string();
  program.presenter.saveAnswer = path;
  program.Panel().Execute("Save picture\xE2\x80\xA6");
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_EQ(program.presenter.boxes[0].text,
            "cannot write " + path + ": the scene takes " +
                std::to_string(scene::WriteScene(program.Panel().Texts(), {}).size()) +
                " bytes; a scene file holds at most 64 KB");
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
