// SPDX-License-Identifier: GPL-3.0-or-later
// The recent scenes and files dropped onto the windows in the desktop
// program, on the headless presentation.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/HeadlessProgram.h"
#include "support/TempFolder.h"

namespace {

class RecentAndDrop : public testing::Test {
 protected:
  void SetUp() override {
    Panel().OnRecentScenes = [this](const scenefile::TRecentScenes& list) { kept.push_back(list); };
  }
  panel::TControl_Panel& Panel() { return program.Panel(); }
  std::string Scene(const std::string& name, const std::string& beta) {
    const std::string path = (folder / name).string();
    std::ofstream(path) << "tessaline-scene 1\nbeta = " << beta << "\n";
    return path;
  }
  // The captions of the view menu's recent scenes.
  std::vector<std::string> RecentMenu() {
    std::vector<std::string> captions;
    for (const forms::TCommand& item : program.View().FindCommand("Recent scenes")->Items)
      captions.push_back(item.Caption);
    return captions;
  }

  testing_support::HeadlessProgram program;
  testing_support::TempFolder folder;
  std::vector<scenefile::TRecentScenes> kept;  // each list the desktop was given to keep
};

TEST_F(RecentAndDrop, OpensAndSavesGoFirstInTheListAndTheMenu) {
  const std::string a = Scene("a.tess", "10"), b = Scene("b.tess", "20");
  EXPECT_FALSE(program.View().FindCommand("Recent scenes")->Enabled);
  Panel().OpenScene(a);
  Panel().OpenScene(b);
  program.presenter.saveAnswer = (folder / "c.tess").string();
  Panel().SaveSceneAs(nullptr);
  Panel().OpenScene((folder / "." / "a.tess").string());  // the same file another way
  const scenefile::TRecentScenes expected = {a, (folder / "c.tess").string(), b};
  EXPECT_EQ(Panel().RecentScenes(), expected);
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept.back(), expected);
  EXPECT_TRUE(program.View().FindCommand("Recent scenes")->Enabled);
  EXPECT_EQ(RecentMenu(), (std::vector<std::string>{"1  " + a, "2  " + expected[1], "3  " + b}));
  // A scene that could not be opened is not put in the list.
  Panel().OpenScene((folder / "none.tess").string());
  EXPECT_EQ(Panel().RecentScenes(), expected);
  // Choosing one opens it.
  program.View().Execute("3  " + b);
  EXPECT_EQ(Panel().EditBeta->Text(), "20");
  EXPECT_EQ(Panel().RecentScenes().front(), b);
}

TEST_F(RecentAndDrop, AMissingRecentSceneSaysSoAndLeavesTheList) {
  const std::string a = Scene("a.tess", "10"), b = Scene("b.tess", "20");
  Panel().SetRecentScenes({a, b});
  std::filesystem::remove(b);
  Panel().EditBeta->SetText("33");
  program.View().Execute("2  " + b);
  EXPECT_EQ(Panel().EditBeta->Text(), "33");  // nothing of the panel changed
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  EXPECT_EQ(program.presenter.boxes[0].text,
            "cannot open scene " + b +
                ": the file is no longer there; it is taken off the recent scenes");
  EXPECT_EQ(Panel().RecentScenes(), scenefile::TRecentScenes{a});
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.back(), scenefile::TRecentScenes{a});
  EXPECT_EQ(RecentMenu(), std::vector<std::string>{"1  " + a});
}

TEST_F(RecentAndDrop, AFileDroppedOnEitherWindowOpensAsOpenDoes) {
  const std::string a = Scene("a.tess", "10"), b = Scene("b.tess", "20");
  program.View().DropFile(a);
  EXPECT_EQ(Panel().EditBeta->Text(), "10");
  EXPECT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted);
  Panel().DropFile(b);
  EXPECT_EQ(Panel().EditBeta->Text(), "20");
  EXPECT_EQ(Panel().RecentScenes(), (scenefile::TRecentScenes{b, a}));
  EXPECT_TRUE(program.presenter.boxes.empty());
  // A file that is no scene: the box Open shows, and nothing changes.
  const std::string text = (folder / "notes.txt").string();
  std::ofstream(text) << "shopping list\n";
  Panel().OpenScene(text);
  ASSERT_EQ(program.presenter.boxes.size(), 1u);
  program.View().DropFile(text);
  ASSERT_EQ(program.presenter.boxes.size(), 2u);
  EXPECT_EQ(program.presenter.boxes[1].text, program.presenter.boxes[0].text);
  EXPECT_EQ(Panel().EditBeta->Text(), "20");
  EXPECT_EQ(Panel().RecentScenes(), (scenefile::TRecentScenes{b, a}));
}

}  // namespace
