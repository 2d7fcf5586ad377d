// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a scene in the desktop program fills the panel as typing would,
// sets the draw options and paints it; a scene that cannot be read changes
// nothing. Save picture keeps the scene in the PNG, so that the picture
// opens again as its scene.

#include <gtest/gtest.h>

#include <fstream>

#include "scene/Gallery.h"
#include "scene/UpperY.h"
#include "scenefile/SceneFiles.h"
#include "support/CommandRun.h"
#include "support/HeadlessProgram.h"
#include "support/SameTextsRun.h"
#include "support/TempFolder.h"

namespace {

namespace field = scene::field;
using testing_support::SamePixels;
using testing_support::SameTextsRun;

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The view menu's check item of each draw option.
const struct {
  const char* caption;
  bool scene::TDrawOptions::*option;
} kChecks[] = {{"Leave holes where undefined", &scene::TDrawOptions::holes},
               {"Grid lines", &scene::TDrawOptions::grid},
               {"Exact hiding", &scene::TDrawOptions::exactHiding}};

class SceneCommands : public testing::Test {
 protected:
  testing_support::HeadlessProgram program;
  testing_support::TempFolder folder_;
  panel::TControl_Panel& Panel() { return program.Panel(); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // The panel draws with `options`, its check items say so, and the picture
  // is the one the command line paints for its texts with those options.
  void ExpectDrawing(const scene::TDrawOptions& options) {
    EXPECT_EQ(Panel().DrawOptions(), options);
    for (const auto& check : kChecks) {
      const forms::TCommand* command = program.View().FindCommand(check.caption);
      ASSERT_NE(command, nullptr) << check.caption;
      EXPECT_EQ(command->Checked, std::optional<bool>(options.*check.option)) << check.caption;
    }
    ASSERT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted) << Panel().Run.Text();
    EXPECT_TRUE(
        SamePixels(program.View().Image->Picture, SameTextsRun(Panel().Texts(), options).picture));
  }
};

TEST_F(SceneCommands, OpeningFillsThePanelRecomputesYToAndPaints) {
  WriteBytes(folder_ / "a.tess", "tessaline-scene 1\nalfa = \"40 \"\nx2 = 10\nz = sin(s)\n");
  Panel().OpenScene(Path("a.tess"));
  scene::TPanelTexts texts = scene::DefaultTexts();
  texts[field::EditAlfa] = "40 ";
  texts[field::EditX2] = "10";
  texts[field::EditRovZ] = "sin(s)";
  texts[field::EditY2] = "10.00";
  EXPECT_EQ(Panel().Texts(), texts);
  EXPECT_TRUE(program.presenter.boxes.empty());
  EXPECT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted);
  EXPECT_TRUE(SamePixels(program.View().Image->Picture, SameTextsRun(texts).picture));
}

// A scene's name and its formula reach the title and the box escaped, the
// caret under the character the compiler stopped at, shown as an escape.
TEST_F(SceneCommands, TheTitleAndTheBoxShowOutsideTextEscaped) {
  const std::string name = "a\x1b]0;x\x07\xff.tess";
  WriteBytes(folder_ / name, "tessaline-scene 1\nz = \"r+\\x1b[31m)\"\n");
  Panel().OpenScene(Path(name));
  EXPECT_EQ(program.View().Caption(), "a\\x1b]0;x\\x07\\xff.tess \xE2\x80\x94 Tessaline");
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_EQ(program.presenter.boxes[0].text,
            "Chybny vyraz\nz(r,s) at character 3: the formula breaks the rules of the formula "
            "language\nr+\\x1b[31m)\n  ^\n"
            "this sign is not part of a formula: use numbers, r and s, functions such as "
            "sin(r), and + - * / ^ ( )");
  EXPECT_EQ(program.presenter.focusedCaret, std::optional<std::size_t>(2));
}

// Kuen's surface passes through itself, so that each option changes the
// picture. A scene opened after one with options draws with its own, the
// ones it leaves out off.
TEST_F(SceneCommands, OpeningSetsTheDrawOptionsAndTheirCheckItems) {
  const scene::TPanelTexts kuen = scene::PresetTexts(*scene::FindPreset("kuen"));
  const scene::TDrawOptions cases[] = {
      {.holes = true, .grid = true, .exactHiding = true},
      {.grid = true},
      {.exactHiding = true},
      {},
  };
  for (const scene::TDrawOptions& options : cases) {
    const std::string scene = scene::WriteScene(kuen, options);
    SCOPED_TRACE(scene);
    WriteBytes(folder_ / "a.tess", scene);
    Panel().OpenScene(Path("a.tess"));
    ExpectDrawing(options);
    EXPECT_EQ(program.View().Caption(), "a.tess \xE2\x80\x94 Tessaline");
  }
  WriteBytes(folder_ / "old.tess", "tessaline-scene 1\nalfa = 40\n");
  Panel().OpenScene(Path("old.tess"));
  ExpectDrawing({});
  EXPECT_TRUE(program.presenter.boxes.empty());
}

// A toggled option is a change to the scene: the title marks it until it
// is toggled back or saved, and the saved scene and picture keep it.
TEST_F(SceneCommands, TheOptionsAreSavedAndATogglesMarksTheTitle) {
  WriteBytes(folder_ / "a.tess", "tessaline-scene 1\nalfa = 40\ngrid = yes\n");
  Panel().OpenScene(Path("a.tess"));
  const std::string saved = "a.tess \xE2\x80\x94 Tessaline";
  for (const auto& check : kChecks) {
    SCOPED_TRACE(check.caption);
    program.View().Execute(check.caption);
    EXPECT_EQ(program.View().Caption(), "*" + saved);
    program.View().Execute(check.caption);
    EXPECT_EQ(program.View().Caption(), saved);
  }
  program.View().Execute("Exact hiding");
  program.View().Execute("Save scene");
  EXPECT_EQ(program.View().Caption(), saved);
  const scene::TDrawOptions expected{.grid = true, .exactHiding = true};
  EXPECT_EQ(scenefile::OpenScene(Path("a.tess")).options, expected);

  program.presenter.saveAnswer = Path("a.png");
  Panel().Execute("Save picture\xE2\x80\xA6");
  ASSERT_TRUE(program.presenter.boxes.empty());
  program.View().Execute("Grid lines");  // not painted in the saved picture
  EXPECT_EQ(scenefile::OpenScene(Path("a.png")).options, expected);
  Panel().OpenScene(Path("a.png"));
  ExpectDrawing(expected);
}

// The state a session begins with sets the options as an open does.
TEST_F(SceneCommands, TheStateBegunWithSetsTheOptions) {
  const scene::TDrawOptions options{.grid = true, .exactHiding = true};
  Panel().BeginWith(scene::PresetTexts(*scene::FindPreset("kuen")), options);
  ExpectDrawing(options);
}

TEST_F(SceneCommands, ASceneThatCannotBeReadChangesNothing) {
  WriteBytes(folder_ / "bad.tess", "tessaline-scene 1\nalfa = 40\nbeta\n");
  Panel().EditBeta->SetText("12");
  const scene::TPanelTexts before = Panel().Texts();
  Panel().OpenScene(Path("bad.tess"));
  EXPECT_EQ(Panel().Texts(), before);
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_EQ(program.presenter.boxes[0].text,
            "cannot open scene " + Path("bad.tess") + ": line 3: expected key = value");
  EXPECT_TRUE(program.HeadlessProgram::AllPixels(program.View().Image->Picture, 255, 255, 255));
}

TEST_F(SceneCommands, KeysLeftOutAreNamedAndTheRestIsPainted) {
  WriteBytes(folder_ / "a.tess", "tessaline-scene 1\nbackground = red\nalfa = 40\n");
  Panel().OpenScene(Path("a.tess"));
  EXPECT_EQ(Panel().EditAlfa->Text(), "40");
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_EQ(program.presenter.boxes[0].text,
            "The scene was opened without what it holds beyond the panel's fields:\n" +
                Path("a.tess") + ": line 2: unknown key \"background\" left out");
  EXPECT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted);
}

TEST_F(SceneCommands, ASavedPictureOpensAsTheSceneItShows) {
  Panel().EditAlfa->SetText("33");
  Panel().EditRovZ->SetText("r*s/9");
  program.Start();
  scene::TPanelTexts shown = Panel().Texts();
  shown[field::EditY2] = "7.00";  // as leaving x from writes it
  Panel().EditAlfa->SetText("34");  // typed, not painted: not the picture's scene
  program.presenter.saveAnswer = Path("shown.png");
  Panel().Execute("Save picture\xE2\x80\xA6");
  ASSERT_TRUE(program.presenter.boxes.empty());

  for (int f = 0; f < field::kCount; ++f) Panel().FieldEdit(static_cast<field::Field>(f))->SetText("");
  Panel().OpenScene(Path("shown.png"));
  EXPECT_EQ(Panel().Texts(), shown);
  EXPECT_TRUE(program.presenter.boxes.empty());
}

// A scene's K, N and T are the desktop's: the torus with its tube radius
// K = 2 paints as the panel's own, the formulas' note on K goes while it is
// set, and Save picture and Save scene keep it.
TEST_F(SceneCommands, AScenesParametersArePaintedNotedAndSaved) {
  constexpr const char* kNote = "K is 0 here; set it under Parameters";
  Panel().EditRovZ->SetText("k*sin(s)");
  EXPECT_EQ(Panel().EditRovZ->Hint(), kNote);
  WriteBytes(folder_ / "k.tess",
             "tessaline-scene 1\nx = sin(r)*(4+k*cos(s))\ny = cos(r)*(4+k*cos(s))\n"
             "z = k*sin(s)\nk = 2\n");
  Panel().OpenScene(Path("k.tess"));
  ASSERT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted) << Panel().Run.Text();
  EXPECT_EQ(Panel().DrawOptions().parameters.texts[0], "2");
  EXPECT_TRUE(SamePixels(program.View().Image->Picture, SameTextsRun(scene::DefaultTexts()).picture));
  for (const field::Field f : {field::EditRovX, field::EditRovY, field::EditRovZ}) {
    EXPECT_EQ(Panel().FieldEdit(f)->Hint(), "") << f;
    EXPECT_FALSE(Panel().FieldEdit(f)->Marked()) << f;
  }
  program.presenter.saveAnswer = Path("k.png");
  Panel().Execute("Save picture\xE2\x80\xA6");
  program.presenter.saveAnswer = Path("saved.tess");
  program.View().Execute("Save scene as\xE2\x80\xA6");
  ASSERT_TRUE(program.presenter.boxes.empty());
  for (const char* saved : {"k.png", "saved.tess"})
    EXPECT_EQ(scenefile::OpenScene(Path(saved)).options.parameters.texts[0], "2") << saved;
  // A scene without K sets it back to 0, and the note returns.
  WriteBytes(folder_ / "zero.tess", "tessaline-scene 1\nz = k*sin(s)\n");
  Panel().OpenScene(Path("zero.tess"));
  EXPECT_EQ(Panel().DrawOptions(), scene::TDrawOptions{});
  EXPECT_EQ(Panel().EditRovZ->Hint(), kNote);
}

constexpr const char* kOpen = "Open\xE2\x80\xA6";
constexpr const char* kSaveAs = "Save scene as\xE2\x80\xA6";

TEST_F(SceneCommands, SaveSceneAsksOnceThenWritesToTheSameFileAndTheTitleFollows) {
  EXPECT_EQ(program.View().Caption(), "Tessaline");
  Panel().EditAlfa->SetText("50");
  EXPECT_EQ(program.View().Caption(), "Tessaline");  // no scene yet, nothing to mark
  program.presenter.saveAnswer = Path("s.tess");
  program.View().Execute("Save scene");
  EXPECT_EQ(program.presenter.saveSuggestions, std::vector<std::string>{"surface.tess"});
  EXPECT_EQ(testing_support::FileBytes(Path("s.tess")), scene::WriteScene(Panel().Texts(), Panel().DrawOptions()));
  EXPECT_EQ(program.View().Caption(), "s.tess \xE2\x80\x94 Tessaline");

  Panel().EditAlfa->SetText("51");
  EXPECT_EQ(program.View().Caption(), "*s.tess \xE2\x80\x94 Tessaline");
  Panel().EditAlfa->SetText("50");  // back as saved
  EXPECT_EQ(program.View().Caption(), "s.tess \xE2\x80\x94 Tessaline");
  Panel().EditAlfa->SetText("52");
  Panel().Execute("Save scene");  // the panel's shortcut too; no second dialog
  EXPECT_EQ(program.presenter.saveSuggestions.size(), 1u);
  EXPECT_EQ(scenefile::OpenScene(Path("s.tess")).texts[field::EditAlfa], "52");
  EXPECT_EQ(program.View().Caption(), "s.tess \xE2\x80\x94 Tessaline");

  program.presenter.saveAnswer = Path("t.tess");
  program.View().Execute(kSaveAs);  // proposes the name used last
  EXPECT_EQ(program.presenter.saveSuggestions.back(), Path("s.tess"));
  EXPECT_EQ(program.View().Caption(), "t.tess \xE2\x80\x94 Tessaline");
  EXPECT_TRUE(program.presenter.boxes.empty());
}

TEST_F(SceneCommands, OpenAsksNearTheLastSceneAndAPicturesSceneIsSavedBesideIt) {
  const std::string picture = Path("shown.png");
  Panel().EditBeta->SetText("44");
  program.Start();
  program.presenter.saveAnswer = picture;
  Panel().Execute("Save picture\xE2\x80\xA6");
  Panel().EditBeta->SetText("1");

  program.presenter.openAnswer = picture;
  program.View().Execute(kOpen);
  EXPECT_EQ(Panel().EditBeta->Text(), "44");
  EXPECT_EQ(program.View().Caption(), "shown.png \xE2\x80\x94 Tessaline");
  Panel().Execute(kOpen);
  EXPECT_EQ(program.presenter.openNear, (std::vector<std::string>{"", picture}));

  // A picture is no scene file: Save scene asks, beside the picture.
  program.presenter.saveAnswer = std::nullopt;
  program.View().Execute("Save scene");
  EXPECT_EQ(program.presenter.saveSuggestions.back(), Path("shown.tess"));
  EXPECT_TRUE(program.presenter.boxes.empty());
}

// A PDF or SVG that Save picture wrote opens as the scene it was painted
// from, as a PNG does.
TEST_F(SceneCommands, OpenReadsTheSceneOfAPdfOrSvgPicture) {
  for (const char* name : {"shown.pdf", "shown.svg"}) {
    SCOPED_TRACE(name);
    Panel().EditBeta->SetText("44");
    program.Start();
    program.presenter.saveAnswer = Path(name);
    Panel().Execute("Save picture\xE2\x80\xA6");
    ASSERT_TRUE(program.WaitForRuns());
    ASSERT_TRUE(program.presenter.boxes.empty()) << program.presenter.boxes[0].text;
    Panel().EditBeta->SetText("1");
    program.presenter.openAnswer = Path(name);
    program.View().Execute(kOpen);
    EXPECT_TRUE(program.presenter.boxes.empty()) << program.presenter.boxes[0].text;
    EXPECT_EQ(Panel().EditBeta->Text(), "44");
    EXPECT_EQ(program.View().Caption(), std::string(name) + " \xE2\x80\x94 Tessaline");
  }
}

// A name that is only the ending names no scene file (`render --save-scene`
// refuses it by the same rule): the scene opens, and Save scene asks.
TEST_F(SceneCommands, ANameThatIsOnlyTheEndingIsNoSceneFileAndSaveSceneAsks) {
  WriteBytes(folder_ / ".tess", "tessaline-scene 1\nalfa = 40\n");
  program.presenter.openAnswer = Path(".tess");
  program.View().Execute(kOpen);
  EXPECT_EQ(Panel().EditAlfa->Text(), "40");
  const std::size_t asked = program.presenter.saveSuggestions.size();
  program.presenter.saveAnswer = std::nullopt;
  program.View().Execute("Save scene");
  EXPECT_EQ(program.presenter.saveSuggestions.size(), asked + 1);
  EXPECT_TRUE(program.presenter.boxes.empty());
}

TEST_F(SceneCommands, ASaveThatFailsSaysWhyAndKeepsTheTitle) {
  program.presenter.saveAnswer = Path("missing/s.tess");
  program.View().Execute("Save scene");
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_TRUE(program.presenter.boxes[0].text.starts_with("cannot write " + Path("missing/s.tess")))
      << program.presenter.boxes[0].text;
  EXPECT_EQ(program.View().Caption(), "Tessaline");
}

}  // namespace
