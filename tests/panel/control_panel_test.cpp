// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "numeric/NumberRule.h"
#include "raster/Raster.h"
#include "support/HeadlessProgram.h"

namespace {

using testing_support::HeadlessProgram;

TEST(StartUp, ViewWindowIsCreatedFirstAndBecomesTheMainWindow) {
  HeadlessProgram program;
  panel::TDraw3D& view = program.View();
  EXPECT_EQ(program.application.MainForm(), &view);
  EXPECT_EQ(view.Caption(), "Tessaline");
  EXPECT_EQ(view.ClientWidth(), 500);
  EXPECT_EQ(view.ClientHeight(), 500);
  EXPECT_EQ(view.Left(), 430);
  EXPECT_EQ(view.Top(), 40);
  EXPECT_TRUE(view.Visible());
  EXPECT_TRUE(program.Panel().Visible());
  EXPECT_EQ(program.Panel().Caption(), "Control Panel");
  // The design's 37, then the row of parameters: its caption and K, N, T;
  // then the sliders' strip, hidden: a label, from, slider and to for each,
  // and the declared names with their label.
  EXPECT_EQ(program.Panel().Controls().size(), 37u + 7u + 14u);
  EXPECT_FALSE(program.Panel().EditY2->Enabled());
  EXPECT_TRUE(program.presenter.boxes.empty());
}

// The hidden picture's control is placed as the visible one but holds no
// pixels: nothing ever draws on it.
TEST(StartUp, TheVisiblePictureIsWhite500By500AndTheHiddenOneHoldsNoPixels) {
  HeadlessProgram program;
  const forms::TImage& image = *program.View().Image;
  EXPECT_EQ(image.Width(), 500);
  EXPECT_EQ(image.Height(), 500);
  EXPECT_EQ(image.Picture.Width(), 500);
  EXPECT_EQ(image.Picture.Height(), 500);
  EXPECT_EQ(image.Picture.GetPixelFormat(), image::PixelFormat::Bits24);
  EXPECT_TRUE(HeadlessProgram::AllPixels(image.Picture, 255, 255, 255));
  const forms::TImage& hidden = *program.View().MemoryImage;
  EXPECT_EQ(hidden.Width(), 500);
  EXPECT_EQ(hidden.Height(), 500);
  EXPECT_EQ(hidden.Picture.Width(), 0);
  EXPECT_EQ(hidden.Picture.Height(), 0);
  EXPECT_TRUE(program.View().Image->Visible());
  EXPECT_FALSE(program.View().MemoryImage->Visible());
  EXPECT_EQ(program.View().Image->Left(), 1);
  EXPECT_EQ(program.View().Panel->Width(), 500);
}

TEST(StartUp, ViewStateStartsZeroed) {
  HeadlessProgram program;
  const render::TViewState& v = program.Panel().ViewState();
  const double fields[] = {v.AlfaLight, v.BetaLight, v.Dist,   v.ScaleX, v.ScaleY, v.OffsetX,
                           v.OffsetY,   v.X1,        v.X2,     v.Y1,     v.Y2,     v.VarX,
                           v.VarY,      v.VarZ,      v.VarK,   v.VarT,   v.R,      v.R1,
                           v.R2,        v.DR,        v.S,      v.S1,     v.S2,     v.DS,
                           v.VarN};
  for (double field : fields) EXPECT_EQ(field, 0);
  for (const geometry::TPoint3D& p : {v.Light, v.Eye, v.Normal})
    EXPECT_EQ(p, geometry::TPoint3D{});
  for (const auto& row : v.ProjMatrix)
    for (double entry : row) EXPECT_EQ(entry, 0);
}

TEST(ClearPicture, FillsTheViewWindowsVisiblePictureOnly) {
  HeadlessProgram program;
  raster::ClearPicture(program.View().Picture(), {255, 255, 230});
  EXPECT_EQ(program.View().Image->Picture.ScanLine(0)[0], 230);  // blue first
  EXPECT_TRUE(HeadlessProgram::AllPixels(program.View().Image->Picture, 255, 255, 230));
}

// Three typed edges and the text that y to must then show.
struct WindowEdit {
  const char *x1, *x2, *y1;
  const char* shown;
};

TEST(SetY2, KeepsTheAspectRatioAndShowsTwoDecimals) {
  // In the square 500 by 500 view y to is y from + (x to - x from): for -1, 0 and 0 that is 0 + 1
  // = 1.00. The half in 0.125 goes up to 0.13, and -0.001 shows as 0.00 with no minus sign.
  const WindowEdit cases[] = {
      {"-7", "10", "-7", "10.00"}, {"0", "1.2345", "0", "1.23"}, {"-7", "7", "-7", "7.00"},
      {"0", "-7", "0", "-7.00"},   {"0", "0.5", "0", "0.50"},    {"0", "14", "0", "14.00"},
      {"0", "0.125", "0", "0.13"}, {"-1", "0", "0", "1.00"},     {"0", "-0.001", "0", "0.00"},
      {"0", "123456", "0", "123456.00"}, {" -7", "10,5 ", "-7", "10.50"},
  };
  for (const auto& c : cases) {
    HeadlessProgram program;
    auto& p = program.Panel();
    p.EditX1->SetText(c.x1);
    p.EditX2->SetText(c.x2);
    p.EditY1->SetText(c.y1);
    p.EditX2->Exit();
    EXPECT_EQ(p.EditY2->Text(), c.shown) << c.x1 << " " << c.x2 << " " << c.y1;
    EXPECT_TRUE(program.presenter.boxes.empty());
  }
}

// Without all three edges there is no window to keep: y to, the state and
// the panel stay as they were, with no box; the next Start names the edge.
TEST(SetY2, AnEdgeThatIsNotANumberLeavesYToAsItWas) {
  for (const char* text : {"", "abc", "10..", "1e"}) {
    SCOPED_TRACE(text);
    HeadlessProgram program;
    auto& p = program.Panel();
    p.EditX2->SetText("9");
    p.EditX2->Exit();
    p.EditX1->SetText(text);
    p.EditX2->SetText("10");
    p.EditX2->Exit();
    EXPECT_EQ(p.EditY2->Text(), "9.00");
    EXPECT_EQ(program.Panel().ViewState().X1, -7);
    EXPECT_EQ(program.Panel().ViewState().X2, 9);
    EXPECT_EQ(program.Panel().ViewState().Y2, 9);
    EXPECT_EQ(p.EditX1->Text(), text);
    EXPECT_TRUE(program.presenter.boxes.empty());
  }
}

TEST(SetY2, NextStartReadsTheShownValueNarrowed) {
  HeadlessProgram program;
  auto& p = program.Panel();
  p.EditX1->SetText("0");
  p.EditX2->SetText("1.2345");
  p.EditY1->SetText("0");
  p.EditY1->Exit();
  EXPECT_EQ(program.Panel().ViewState().Y2, 1.2345);
  p.EditRovX->SetText("?");  // stop the run right after the view is set up
  program.Start();
  EXPECT_EQ(program.Panel().ViewState().Y2, numeric::Narrow40(*numeric::ReadNumber("1.23")));
  EXPECT_NE(program.Panel().ViewState().Y2, 1.23);
}

struct SmallClientArea {
  int width, height;
  const char* y2;
};

// A client area smaller than the least picture, say of a window with no
// client area at all, is taken at the least picture's side: y to never
// divides by zero.
TEST(SetY2, ClientAreaBelowTheLeastPictureIsTakenAtItsSide) {
  // The x range is 10 - -7 = 17 and y to is -7 + 17 * height / width. The expected texts
  // correspond to a least side of 16: 17 * 500 / 16 = 531.25 gives 524.25, and 17 * 16 / 500 =
  // 0.544 gives -6.46.
  const SmallClientArea cases[] = {{0, 0, "10.00"}, {0, 500, "524.25"}, {500, 0, "-6.46"}};
  for (const auto& c : cases) {
    HeadlessProgram program;
    auto& p = program.Panel();
    program.View().SetClientWidth(c.width);
    program.View().SetClientHeight(c.height);
    p.EditX2->SetText("10");
    p.EditX2->Exit();
    EXPECT_TRUE(program.presenter.boxes.empty());
    EXPECT_EQ(p.EditY2->Text(), c.y2) << c.width << " x " << c.height;
  }
}

// The count is read after each close, so a quit asked for by the panel could not pass as the view
// window's.
TEST(Closing, PanelOnlyHidesAndTheViewWindowEndsTheLoop) {
  HeadlessProgram program;
  program.Panel().Close();
  EXPECT_FALSE(program.Panel().Visible());
  EXPECT_TRUE(program.View().Visible());
  EXPECT_EQ(program.presenter.quitRequests, 0);
  program.View().Close();
  EXPECT_EQ(program.presenter.quitRequests, 1);
}

TEST(Closing, ExitHidesTheViewWindowAndEndsWithCodeZero) {
  HeadlessProgram program;
  try {
    program.Panel().Exit_Button->Click();
    ADD_FAILURE() << "Exit returned";
  } catch (const forms::HaltRequest& halt) {
    EXPECT_EQ(halt.code, 0);
  }
  EXPECT_FALSE(program.View().Visible());
}

}  // namespace
