// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's desktop commands on the headless presentation, its runs done
// at once: the mouse's runs, Enter, the focus after a box, the gallery,
// save and copy.

#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "scene/UpperY.h"
#include "imagefile/PictureEncoding.h"
#include "support/HeadlessProgram.h"
#include "support/Locales.h"
#include "support/PictureReader.h"
#include "support/SameTextsRun.h"
#include "support/TempFolder.h"

namespace {

using render::TRunOutcome;
using testing_support::HeadlessProgram;
using testing_support::SamePixels;
using testing_support::SameTextsRun;
namespace field = scene::field;

class DesktopCommands : public ::testing::Test {
 protected:
  panel::TControl_Panel& Panel() { return program.Panel(); }
  forms::TImage& Image() { return *program.View().Image; }
  void Drag(int dx, int dy) {
    Image().Mouse(forms::TMouseAction::Down, 100, 100);
    Image().Mouse(forms::TMouseAction::Move, 100 + dx / 2, 100 + dy / 2);
    Image().Mouse(forms::TMouseAction::Move, 100 + dx, 100 + dy);
  }
  void Release(int dx, int dy) { Image().Mouse(forms::TMouseAction::Up, 100 + dx, 100 + dy); }
  const forms::TCommand& Command(forms::TForm& form, const std::string& caption) {
    const forms::TCommand* command = form.FindCommand(caption);
    if (!command) throw std::logic_error("no command " + caption);
    return *command;
  }

  HeadlessProgram program;
};

// A drag from a low view across the horizontal angle 0 and the vertical
// angle 0, up to the zenith and down to the nadir, paints at every position
// and never shows a box.
TEST_F(DesktopCommands, ADragAcrossZeroAndToTheZenithOrNadirPaintsEverywhere) {
  struct Move {
    int dx, dy;
    const char *alfa, *beta;
  };
  const Move moves[] = {{10, 0, "0", "5"},  {10, -10, "0", "0"},  {20, -20, "-5", "-5"},
                        {10, 170, "0", "90"}, {10, -190, "0", "-90"}, {0, 170, "5", "90"},
                        {20, -190, "-5", "-90"}};
  Panel().EditAlfa->SetText("5");
  Panel().EditBeta->SetText("5");
  Image().Mouse(forms::TMouseAction::Down, 100, 100);
  for (const Move& m : moves) {
    SCOPED_TRACE(std::string(m.alfa) + ", " + m.beta);
    Image().Mouse(forms::TMouseAction::Move, 100 + m.dx, 100 + m.dy);
    ASSERT_EQ(Panel().EditAlfa->Text(), m.alfa);
    ASSERT_EQ(Panel().EditBeta->Text(), m.beta);
    EXPECT_EQ(Panel().Run.end, TRunOutcome::End::Painted) << Panel().Run.Text();
    EXPECT_TRUE(SamePixels(Image().Picture, SameTextsRun(Panel().Texts()).picture));
    EXPECT_FALSE(HeadlessProgram::AllPixels(Image().Picture, 255, 255, 230));
  }
  Release(moves[std::size(moves) - 1].dx, moves[std::size(moves) - 1].dy);
  EXPECT_TRUE(program.presenter.boxes.empty());
}

// Under a locale with a decimal comma, as Qt sets it from the environment,
// a drag and a wheel notch still write numbers with a point, which the
// next Start reads as typed.
TEST_F(DesktopCommands, ADragWritesAPointUnderAGermanLocale) {
  if (!testing_support::UseLocale("de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  program.Start();
  Drag(25, 0);
  Release(25, 0);
  EXPECT_EQ(Panel().EditAlfa->Text(), "72.5");
  Image().MouseWheel(-1);
  EXPECT_EQ(Panel().EditX1->Text(), "-7.778");
  EXPECT_EQ(Panel().EditY2->Text(), "7.78");
  testing_support::UseClassicLocale();
  EXPECT_TRUE(program.presenter.boxes.empty());
  EXPECT_EQ(Panel().Run.end, TRunOutcome::End::Painted);
}

TEST_F(DesktopCommands, AFailingRunDuringADragShowsNoBoxUntilTheDragEndsOnIt) {
  program.Start();
  const image::TBitmap good = Image().Picture;
  Panel().EditRovZ->SetText("ln(r-10)");
  Drag(10, 0);
  EXPECT_EQ(Panel().Run.end, TRunOutcome::End::Message);
  EXPECT_TRUE(program.presenter.boxes.empty());
  EXPECT_TRUE(SamePixels(Image().Picture, good));  // the last good picture stays
  Release(10, 0);
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_EQ(program.presenter.boxes[0].text,
            "Nepřípustný argument logaritmu\n"
            "z(r,s) at r = 0, s = 2.599999999998545: logarithm of a number of 1e-15 or less");
  EXPECT_TRUE(HeadlessProgram::AllPixels(Image().Picture, 255, 255, 230));  // cleared
  EXPECT_EQ(program.presenter.focused, Panel().EditRovZ);
}

TEST_F(DesktopCommands, AWheelNotchZoomsTheWindowAndYToFollows) {
  Image().MouseWheel(1);
  EXPECT_EQ(Panel().EditX1->Text(), "-6.3");
  EXPECT_EQ(Panel().EditX2->Text(), "6.3");
  EXPECT_EQ(Panel().EditY1->Text(), "-6.3");
  EXPECT_EQ(Panel().EditY2->Text(), "6.30");
  EXPECT_EQ(Panel().Run.end, TRunOutcome::End::Painted);
  EXPECT_TRUE(SamePixels(Image().Picture, SameTextsRun(Panel().Texts()).picture));
  Image().MouseWheel(-1);
  EXPECT_EQ(Panel().EditX1->Text(), "-7");
  EXPECT_EQ(Panel().EditY2->Text(), "7.00");
}

// Without numbers to turn or zoom from, the mouse changes no text and ends
// on Start's box, which names the edit: at the wheel notch, at the release.
TEST_F(DesktopCommands, TheMouseOnATextThatIsNotANumberEndsOnTheBox) {
  Panel().EditBeta->SetText("2 5");
  Drag(10, 0);
  EXPECT_TRUE(program.presenter.boxes.empty());
  Release(10, 0);
  EXPECT_EQ(Panel().EditAlfa->Text(), "85");
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_EQ(program.presenter.boxes[0].text, "Chybne cislo\nVertical angle: \"2 5\": a number that cannot be read\ntype a plain number such as 2.5, -0,5 or 1e3");
  EXPECT_EQ(program.presenter.focused, Panel().EditBeta);

  Panel().EditY1->SetText("");
  Image().MouseWheel(1);
  EXPECT_EQ(Panel().EditX1->Text(), "-7");
  ASSERT_EQ(program.presenter.boxes.size(), 2u);
  EXPECT_EQ(program.presenter.boxes[1].text, "Chybne cislo\nVertical angle: \"2 5\": a number that cannot be read\ntype a plain number such as 2.5, -0,5 or 1e3");
  Panel().EditBeta->SetText("25");
  Image().MouseWheel(1);
  ASSERT_EQ(program.presenter.boxes.size(), 3u);
  EXPECT_EQ(program.presenter.boxes[2].text, "Chybne cislo\ny from: \"\": a number that cannot be read\ntype a plain number such as 2.5, -0,5 or 1e3");
  EXPECT_EQ(program.presenter.focused, Panel().EditY1);
}

TEST_F(DesktopCommands, EnterInAnEditLeavesItThenStarts) {
  std::vector<std::string> events;
  Panel().Start_Button->OnClick = [&](forms::TControl*) {
    events.push_back("start with y to " + Panel().EditY2->Text());
  };
  Panel().EditX2->SetText("10");
  Panel().EditX2->Enter();
  Panel().EditSegmR->Enter();
  EXPECT_EQ(events, (std::vector<std::string>{"start with y to 10.00", "start with y to 10.00"}));
}

TEST_F(DesktopCommands, AfterABoxTheEditConcernedHasTheFocus) {
  struct Case {
    field::Field edit;
    const char* text;
    field::Field focused;
  };
  const Case cases[] = {
      {field::EditRovX, "sin(", field::EditRovX},     {field::EditRovY, "1/(r-r)", field::EditRovY},
      {field::EditRovZ, "sqrt(-1-r)", field::EditRovZ}, {field::EditSegmR, "900", field::EditSegmR},
      {field::EditSegmS, "500", field::EditSegmS},     {field::EditR2, "0", field::EditR2},
      {field::EditS1, "6.64", field::EditS2},          {field::EditSegmS, "-3", field::EditSegmS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(scene::FieldDesign(c.edit).name) + " " + c.text);
    HeadlessProgram fresh;
    fresh.Panel().FieldEdit(c.edit)->SetText(c.text);
    fresh.Start();
    ASSERT_EQ(fresh.presenter.boxes.size(), 1u);
    EXPECT_EQ(fresh.presenter.focused, fresh.Panel().FieldEdit(c.focused));
    // The view shows what the run left: the cleared picture.
    EXPECT_GE(fresh.presenter.repaints, 1);
  }
}

// The box keeps the system's text as its first line; under it, where the
// message arose and what it means, and for a compiling stop the formula with
// a caret under the place, which is where the edit's caret then sits. A
// formula that fails at a point puts the caret at its end; a number edit is
// selected, to be typed over.
TEST_F(DesktopCommands, TheBoxSaysWhereAndTheCaretGoesThere) {
  struct Case {
    field::Field edit;
    const char* text;
    const char* box;
    bool aligned;
    std::optional<std::size_t> caret;
  };
  const Case cases[] = {
      {field::EditRovX, "sin(r)*(4+",
       "Chybny vyraz\nx(r,s) at character 11: the formula breaks the rules of the formula "
       "language\nsin(r)*(4+\n          ^\na ( is not closed: add ) where its group ends",
       true, 10},
      {field::EditRovY, "2*čr",
       "Chybny vyraz\ny(r,s) at character 3: the formula breaks the rules of the formula "
       "language\n2*čr\n  ^\n`č` is not part of the formula language: type the formula in plain "
       "letters, digits and + - * / ^ ( )",
       true, 2},
      {field::EditRovZ, "2*sqrt(-1-r)",
       "Záporný argument odmocniny\nz(r,s) at r = 0, s = 2.599999999998545: square root of a "
       "negative number",
       false, 12},
      {field::EditSegmR, "600",
       "Příliš mnoho segmentů\nSegments in r: 600; the grid holds at most 498 × 98 segments "
       "(steps r: 0.010466666666664726, s: 0.4040000000000873): too many segments\n"
       "lower Segments in r until the grid fits",
       false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HeadlessProgram fresh;
    fresh.Panel().FieldEdit(c.edit)->SetText(c.text);
    fresh.Start();
    ASSERT_EQ(fresh.presenter.boxes.size(), 1u);
    EXPECT_EQ(fresh.presenter.boxes[0].text, c.box);
    EXPECT_EQ(fresh.presenter.boxes[0].aligned, c.aligned);
    EXPECT_EQ(fresh.presenter.focused, fresh.Panel().FieldEdit(c.edit));
    EXPECT_EQ(fresh.presenter.focusedCaret, c.caret);
  }
}

// A fault at a point of the grid says where under the fault's text.
TEST_F(DesktopCommands, AFaultReportSaysWhereTheFormulaFaulted) {
  Panel().EditRovY->SetText("fa(171*abs(r))");  // 171! overflows at r = 1
  Panel().EditR2->SetText("6");
  Panel().EditSegmR->SetText("6");
  program.Start();
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_EQ(program.presenter.boxes[0].kind, forms::MessageBox::Kind::FaultReport);
  EXPECT_EQ(program.presenter.boxes[0].text,
            "Floating point overflow.\ny(r,s) at r = 1, s = 3.003999999998632");
}

// "Reset to defaults" types the built-in texts back and paints them.
TEST_F(DesktopCommands, ResetToDefaultsTypesTheBuiltInTextsAndPaints) {
  Panel().EditRovZ->SetText("sqrt(-r)");
  Panel().EditAlfa->SetText("10");
  program.Start();
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  Command(program.View(), "Reset to defaults").OnExecute(nullptr);
  scene::TPanelTexts defaults = scene::DefaultTexts();
  defaults[field::EditY2] = "7.00";  // y to, recomputed as leaving x from would
  EXPECT_EQ(Panel().Texts(), defaults);
  EXPECT_EQ(Panel().Run.end, TRunOutcome::End::Painted);
  EXPECT_EQ(program.presenter.boxes.size(), 1u);
}

// The About box names the version and the licence, with the information
// icon, and changes nothing.
TEST_F(DesktopCommands, AboutShowsTheVersionAndTheLicence) {
  const scene::TPanelTexts before = Panel().Texts();
  program.View().Execute("About Tessaline");
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  const forms::MessageBox& box = program.presenter.boxes[0];
  EXPECT_EQ(box.kind, forms::MessageBox::Kind::Information);
  EXPECT_EQ(box.text.rfind("tessaline 0.1\n", 0), 0u) << box.text;
  EXPECT_NE(box.text.find("GPL-3.0-or-later"), std::string::npos) << box.text;
  EXPECT_EQ(Panel().Texts(), before);
}

TEST_F(DesktopCommands, EveryGalleryEntryFillsThePanelAndPaintsWithoutAMessage) {
  ASSERT_GE(scene::Presets().size(), 16u);
  for (const scene::TPreset& preset : scene::Presets()) {
    SCOPED_TRACE(std::string(preset.name));
    Panel().EditRovX->SetText("garbage");
    Panel().ShowPreset(preset);
    EXPECT_EQ(Panel().Run.end, TRunOutcome::End::Painted) << Panel().Run.Text();
    EXPECT_GT(Panel().Run.N, 0);
    EXPECT_TRUE(program.presenter.boxes.empty());
    scene::TPanelTexts texts = scene::PresetTexts(preset);
    render::TViewState window;
    scene::ComputeY2(window, texts[field::EditX1], texts[field::EditX2], texts[field::EditY1],
                     500, 500);
    texts[field::EditY2] = scene::FormatY2(window.Y2);
    EXPECT_EQ(Panel().Texts(), texts);
    EXPECT_TRUE(SamePixels(Image().Picture, SameTextsRun(texts).picture));
    for (int f = 0; f < field::kCount; ++f)  // every text a number, no variable always 0
      EXPECT_FALSE(Panel().FieldEdit(static_cast<field::Field>(f))->Marked()) << f;
  }
  EXPECT_EQ(scene::FindPreset("no-such-surface"), nullptr);
}

TEST_F(DesktopCommands, SaveAndCopyWaitForTheFirstStartThenTakeThePicture) {
  testing_support::TempFolder folder;
  const std::string path = (folder / "surface.bmp").string();
  program.presenter.saveAnswer = path;
  for (forms::TForm* form :
       {static_cast<forms::TForm*>(&Panel()), static_cast<forms::TForm*>(&program.View())})
    EXPECT_FALSE(Command(*form, "Save picture\xE2\x80\xA6").Enabled);
  program.View().Execute("Save picture\xE2\x80\xA6");
  program.View().Execute("Copy picture");
  EXPECT_TRUE(program.presenter.saveSuggestions.empty());
  EXPECT_FALSE(program.presenter.clipboard);

  Panel().EditAlfa->SetText("40");
  program.Start();
  Panel().Execute("Save picture\xE2\x80\xA6");
  EXPECT_EQ(program.presenter.saveSuggestions, std::vector<std::string>{"surface.png"});
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> saved{std::istreambuf_iterator<char>(file), {}};
  const SameTextsRun expected(Panel().Texts());
  EXPECT_EQ(saved, imagefile::EncodePicture(expected.picture, imagefile::PictureFormat::Bmp).bytes);

  program.View().Execute("Copy picture");
  ASSERT_TRUE(program.presenter.clipboard);
  EXPECT_TRUE(SamePixels(*program.presenter.clipboard, expected.picture));

  // A write that fails says why in the error box.
  program.presenter.saveAnswer = (folder / "missing" / "x.png").string();
  program.View().Execute("Save picture\xE2\x80\xA6");
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_NE(program.presenter.boxes[0].text.find("cannot write"), std::string::npos);
}

// Save picture writes the format the name's ending asks for, in any case,
// and refuses an ending it has no writer for, naming those it has; the
// refused file is not made. (PDF and SVG: save_picture_test.cpp.)
TEST_F(DesktopCommands, SavePictureWritesTheFormatItsNameAsksForOrRefusesIt) {
  testing_support::TempFolder folder;
  program.Start();
  const SameTextsRun expected(Panel().Texts());
  const struct {
    const char* name;
    std::optional<imagefile::PictureFormat> format;
  } cases[] = {{"a.png", imagefile::PictureFormat::Png}, {"b.BMP", imagefile::PictureFormat::Bmp},
               {"c.ppm", imagefile::PictureFormat::Ppm}, {"f.jpg", std::nullopt},
               {"no-ending", std::nullopt},   {".png", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder / c.name).string();
    program.presenter.boxes.clear();
    program.presenter.saveAnswer = path;
    program.View().Execute("Save picture\xE2\x80\xA6");
    if (!c.format) {
      ASSERT_EQ(program.presenter.boxes.size(), 1u);
      EXPECT_EQ(program.presenter.boxes[0].text,
                "cannot save the picture as " + path +
                    ": the name must end in .png, .bmp, .ppm, .pdf or .svg");
      EXPECT_FALSE(std::filesystem::exists(path));
      continue;
    }
    EXPECT_TRUE(program.presenter.boxes.empty());
    if (*c.format == imagefile::PictureFormat::Png) {  // read by libpng: it carries the scene too
      testing_support::RgbPicture read;
      ASSERT_TRUE(testing_support::ReadPng(path, read));
      const testing_support::RgbPicture painted = testing_support::FromBitmap(expected.picture);
      EXPECT_EQ(read.width, painted.width);
      EXPECT_TRUE(read.rgb == painted.rgb);
      continue;
    }
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> saved{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(saved, imagefile::EncodePicture(expected.picture, *c.format).bytes);
  }
}

// The commands that take the picture are offered only while the view shows
// a painted surface: a Start that ends with a box leaves the cleared
// picture, and a run during a drag that fails keeps the last good one.
TEST_F(DesktopCommands, AStartThatFailsDisablesSaveAndCopyUntilAStartPaints) {
  const char* const captions[] = {"Save picture\xE2\x80\xA6", "Save turntable\xE2\x80\xA6",
                                  "Animate\xE2\x80\xA6", "Copy picture"};
  const auto ExpectOffered = [&](bool offered) {
    for (const char* caption : captions)
      EXPECT_EQ(Command(program.View(), caption).Enabled, offered) << caption;
    EXPECT_EQ(Command(Panel(), captions[0]).Enabled, offered) << "the panel's Ctrl+S";
  };
  testing_support::TempFolder folder;
  program.presenter.saveAnswer = (folder / "surface.png").string();
  program.Start();
  ExpectOffered(true);

  const struct {
    const char* z;
    TRunOutcome::End end;
  } failing[] = {{"ln(r-10)", TRunOutcome::End::Message}, {"exp(1000+r)", TRunOutcome::End::Fault}};
  for (const auto& f : failing) {
    SCOPED_TRACE(f.z);
    Panel().EditRovZ->SetText(f.z);
    program.Start();
    ASSERT_EQ(Panel().Run.end, f.end);
    ExpectOffered(false);
    for (const char* caption : captions) program.View().Execute(caption);
    Panel().Execute(captions[0]);
    EXPECT_TRUE(program.presenter.saveSuggestions.empty());
    EXPECT_FALSE(program.presenter.clipboard);
    EXPECT_FALSE(std::filesystem::exists(folder / "surface.png"));
  }

  Panel().EditRovZ->SetText("2*sin(s)");
  program.Start();
  ExpectOffered(true);
  Panel().EditRovZ->SetText("ln(r-10)");
  Drag(10, 0);
  ExpectOffered(true);  // the last good picture is still shown
  Release(10, 0);
  ExpectOffered(false);  // the drag ended on the failing setting: its box, the cleared picture
}

TEST_F(DesktopCommands, ControlPanelCommandShowsAClosedPanel) {
  Panel().Close();
  EXPECT_FALSE(Panel().Visible());
  program.View().Execute("Control panel");
  EXPECT_TRUE(Panel().Visible());
}

}  // namespace

namespace {

// The menu's check item paints again with holes left, and the title tells
// how many; unchecked, the same texts stop at their message again.
TEST_F(DesktopCommands, LeaveHolesPaintsAgainWithHolesAndTheTitleCountsThem) {
  const std::string caption = "Leave holes where undefined";
  forms::TForm& view = program.View();
  EXPECT_EQ(Command(view, caption).Checked, std::optional<bool>(false));
  const std::pair<field::Field, const char*> typed[] = {
      {field::EditRovX, "r"},  {field::EditRovY, "s"},  {field::EditRovZ, "sqrt(9-sqr(r)-sqr(s))"},
      {field::EditR1, "-3"},   {field::EditR2, "3"},    {field::EditSegmR, "12"},
      {field::EditS1, "-3"},   {field::EditS2, "3"},    {field::EditSegmS, "12"}};
  for (const auto& [f, text] : typed) Panel().FieldEdit(f)->SetText(text);
  program.Start();
  EXPECT_EQ(Panel().Run.end, TRunOutcome::End::Message);
  program.presenter.boxes.clear();

  view.Execute(caption);
  EXPECT_EQ(Command(view, caption).Checked, std::optional<bool>(true));
  EXPECT_TRUE(Panel().DrawOptions().holes);
  ASSERT_EQ(Panel().Run.end, TRunOutcome::End::Painted) << Panel().Run.Text();
  EXPECT_GT(Panel().Run.holes, 0);
  EXPECT_TRUE(program.presenter.boxes.empty());
  EXPECT_FALSE(HeadlessProgram::AllPixels(Image().Picture, 255, 255, 230));
  EXPECT_EQ(view.Caption(), "Tessaline \u2014 " + std::to_string(Panel().Run.holes) +
                                " facets left out; first z(r,s) at r = -3, s = -3: "
                                "Z\u00e1porn\u00fd argument odmocniny (square root of a negative number)");

  view.Execute(caption);
  EXPECT_EQ(Command(view, caption).Checked, std::optional<bool>(false));
  EXPECT_EQ(Panel().Run.end, TRunOutcome::End::Message);
  EXPECT_EQ(view.Caption(), "Tessaline");
}

// Grid lines and Exact hiding paint again as the engine does with the
// option; unchecked, the plain picture comes back. Kuen's surface passes
// through itself, where exact hiding shows.
TEST_F(DesktopCommands, DrawingOptionsPaintAgainAsTheEngineDoes) {
  const struct {
    std::string caption;
    scene::TDrawOptions options;
  } cases[] = {{"Grid lines", {.grid = true}}, {"Exact hiding", {.exactHiding = true}}};
  forms::TForm& view = program.View();
  Panel().ShowPreset(*scene::FindPreset("kuen"));
  const image::TBitmap plain = Image().Picture;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(Command(view, c.caption).Checked, std::optional<bool>(false));
    view.Execute(c.caption);
    EXPECT_EQ(Command(view, c.caption).Checked, std::optional<bool>(true));
    ASSERT_EQ(Panel().Run.end, TRunOutcome::End::Painted);
    render::TViewState state;
    image::TBitmap drawn = testing_support::FreshPicture();
    render::TRunPresentation none;
    testing_support::RunTexts(render::TRenderer(), Panel().Texts(), state, drawn, none, nullptr, c.options);
    EXPECT_TRUE(SamePixels(Image().Picture, drawn));
    EXPECT_FALSE(SamePixels(Image().Picture, plain));
    view.Execute(c.caption);
    EXPECT_EQ(Command(view, c.caption).Checked, std::optional<bool>(false));
    EXPECT_TRUE(SamePixels(Image().Picture, plain));
  }
}

// A drawing choice's submenu checks the value drawn with, one at a time;
// choosing paints again as the engine does, and the first value brings the
// plain picture back. The light following the view is a check item.
TEST_F(DesktopCommands, DrawingChoicesPaintAgainAsTheEngineDoes) {
  using O = scene::TDrawOptions;
  const O kEnhanced{.exactHiding = true, .clip = true, .exactRange = true,
                    .light = O::Light::Soft, .shading = O::Shading::Smooth,
                    .axes = O::Axes::Box};
  const struct {
    std::vector<std::string> captions;  // the submenu's, in its order
    std::string chosen;
    scene::TDrawOptions options;
  } cases[] = {
      {{"Front and back palettes", "Colour by height", "Colour by r", "Colour by s"},
       "Colour by height", {.colouring = O::Colouring::Height}},
      {{"Light from one side", "Soft light"}, "Soft light", {.light = O::Light::Soft}},
      {{"Half flat, half smooth", "Smooth shading", "Flat shading"}, "Flat shading",
       {.shading = O::Shading::Flat}},
      {{"Light from one side", "Soft light"}, "Soft light", {.light = O::Light::Soft}},
      {{"No box", "Box", "Axes"}, "Box", {.axes = O::Axes::Box}},
      {{"System style", "Enhanced style"}, "Enhanced style", kEnhanced},
  };
  forms::TForm& view = program.View();
  Panel().ShowPreset(*scene::FindPreset("saddle"));
  const image::TBitmap plain = Image().Picture;
  const auto paints = [&](const scene::TDrawOptions& options) {
    render::TViewState state;
    image::TBitmap drawn = testing_support::FreshPicture();
    render::TRunPresentation none;
    testing_support::RunTexts(render::TRenderer(), Panel().Texts(), state, drawn, none, nullptr, options);
    return SamePixels(Image().Picture, drawn);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    view.Execute(c.chosen);
    for (const std::string& caption : c.captions)
      EXPECT_EQ(Command(view, caption).Checked, std::optional<bool>(caption == c.chosen)) << caption;
    ASSERT_EQ(Panel().Run.end, TRunOutcome::End::Painted);
    EXPECT_EQ(Panel().DrawOptions(), c.options);
    EXPECT_TRUE(paints(c.options));
    EXPECT_FALSE(SamePixels(Image().Picture, plain));
    view.Execute(c.captions[0]);
    EXPECT_EQ(Command(view, c.captions[0]).Checked, std::optional<bool>(true));
    EXPECT_TRUE(SamePixels(Image().Picture, plain));
  }
  view.Execute("Light follows view");
  EXPECT_EQ(Command(view, "Light follows view").Checked, std::optional<bool>(true));
  EXPECT_TRUE(paints({.lightFollowsView = true}));
  EXPECT_FALSE(SamePixels(Image().Picture, plain));
  // The style's checks follow its options: one turned off after it leaves
  // the enhanced style.
  view.Execute("Light follows view");
  view.Execute("Enhanced style");
  EXPECT_EQ(Command(view, "Exact hiding").Checked, std::optional<bool>(true));
  view.Execute("Exact hiding");
  EXPECT_EQ(Command(view, "Enhanced style").Checked, std::optional<bool>(false));
  EXPECT_EQ(Command(view, "System style").Checked, std::optional<bool>(true));
}

}  // namespace
