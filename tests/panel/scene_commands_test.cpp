// Opening a scene in the desktop program fills the panel as typing would
// and paints it; a scene that cannot be read changes nothing. Save picture
// keeps the scene in the PNG, so that the picture opens again as its scene.

#include <gtest/gtest.h>

#include <fstream>

#include "scene/UpperY.h"
#include "scenefile/SceneFiles.h"
#include "support/CommandRun.h"
#include "support/HeadlessProgram.h"
#include "support/SameTextsRun.h"
#include "support/TempFolder.h"

namespace {

namespace field = panel::field;
using testing_support::SamePixels;
using testing_support::SameTextsRun;

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class SceneCommands : public testing::Test {
 protected:
  testing_support::HeadlessProgram program;
  testing_support::TempFolder folder_;
  panel::TControl_Panel& Panel() { return program.Panel(); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
};

TEST_F(SceneCommands, OpeningFillsThePanelRecomputesYToAndPaints) {
  WriteBytes(folder_ / "a.tess", "tessaline-scene 1\nalfa = \"40 \"\nx2 = 10\nz = sin(s)\n");
  Panel().OpenScene(Path("a.tess"));
  panel::TPanelTexts texts = panel::DefaultTexts();
  texts[field::EditAlfa] = "40 ";
  texts[field::EditX2] = "10";
  texts[field::EditRovZ] = "sin(s)";
  texts[field::EditY2] = "10.00";
  EXPECT_EQ(Panel().Texts(), texts);
  EXPECT_TRUE(program.presenter.boxes.empty());
  EXPECT_EQ(Panel().Run.end, panel::TRunOutcome::End::Painted);
  EXPECT_TRUE(SamePixels(program.View().Image->Picture, SameTextsRun(texts).picture));
}

TEST_F(SceneCommands, ASceneThatCannotBeReadChangesNothing) {
  WriteBytes(folder_ / "bad.tess", "tessaline-scene 1\nalfa = 40\nbeta\n");
  Panel().EditBeta->SetText("12");
  const panel::TPanelTexts before = Panel().Texts();
  Panel().OpenScene(Path("bad.tess"));
  EXPECT_EQ(Panel().Texts(), before);
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_EQ(program.presenter.boxes[0].text,
            "cannot open scene " + Path("bad.tess") + ": line 3: expected key = value");
  EXPECT_TRUE(program.HeadlessProgram::AllPixels(program.View().Image->Picture, 255, 255, 255));
}

TEST_F(SceneCommands, KeysLeftOutAreNamedAndTheRestIsPainted) {
  WriteBytes(folder_ / "a.tess", "tessaline-scene 1\ncolour = red\nalfa = 40\n");
  Panel().OpenScene(Path("a.tess"));
  EXPECT_EQ(Panel().EditAlfa->Text(), "40");
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_EQ(program.presenter.boxes[0].text,
            "The scene was opened without what it holds beyond the panel's fields:\n" +
                Path("a.tess") + ": line 2: unknown key \"colour\" left out");
  EXPECT_EQ(Panel().Run.end, panel::TRunOutcome::End::Painted);
}

TEST_F(SceneCommands, ASavedPictureOpensAsTheSceneItShows) {
  Panel().EditAlfa->SetText("33");
  Panel().EditRovZ->SetText("r*s/9");
  program.Start();
  panel::TPanelTexts shown = Panel().Texts();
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

constexpr const char* kOpen = "Open\xE2\x80\xA6";
constexpr const char* kSaveAs = "Save scene as\xE2\x80\xA6";

TEST_F(SceneCommands, SaveSceneAsksOnceThenWritesToTheSameFileAndTheTitleFollows) {
  EXPECT_EQ(program.View().Caption(), "Tessaline");
  Panel().EditAlfa->SetText("50");
  EXPECT_EQ(program.View().Caption(), "Tessaline");  // no scene yet, nothing to mark
  program.presenter.saveAnswer = Path("s.tess");
  program.View().Execute("Save scene");
  EXPECT_EQ(program.presenter.saveSuggestions, std::vector<std::string>{"surface.tess"});
  EXPECT_EQ(testing_support::FileBytes(Path("s.tess")), panel::WriteScene(Panel().Texts()));
  EXPECT_EQ(program.View().Caption(), "s.tess \xE2\x80\x94 Tessaline");

  Panel().EditAlfa->SetText("51");
  EXPECT_EQ(program.View().Caption(), "*s.tess \xE2\x80\x94 Tessaline");
  Panel().EditAlfa->SetText("50");  // back as saved
  EXPECT_EQ(program.View().Caption(), "s.tess \xE2\x80\x94 Tessaline");
  Panel().EditAlfa->SetText("52");
  Panel().Execute("Save scene");  // the panel's shortcut too; no second dialog
  EXPECT_EQ(program.presenter.saveSuggestions.size(), 1u);
  EXPECT_EQ(panel::OpenScene(Path("s.tess")).texts[field::EditAlfa], "52");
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

TEST_F(SceneCommands, ASaveThatFailsSaysWhyAndKeepsTheTitle) {
  program.presenter.saveAnswer = Path("missing/s.tess");
  program.View().Execute("Save scene");
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_TRUE(program.presenter.boxes[0].text.starts_with("cannot write " + Path("missing/s.tess")))
      << program.presenter.boxes[0].text;
  EXPECT_EQ(program.View().Caption(), "Tessaline");
}

}  // namespace
