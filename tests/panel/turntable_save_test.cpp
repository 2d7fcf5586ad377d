// SPDX-License-Identifier: GPL-3.0-or-later
// The view window's "Save turntable…" on the headless presentation: what it
// writes against the command line, its progress and cancel, its failures.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "support/CommandLineTurntable.h"
#include "support/FarSideways.h"
#include "support/GifReader.h"
#include "support/HeadlessProgram.h"
#include "support/TempFolder.h"

namespace {

using testing_support::HeadlessProgram;
namespace field = scene::field;

constexpr const char* kSaveTurntable = "Save turntable\xE2\x80\xA6";

class TurntableSave : public ::testing::Test {
 protected:
  panel::TControl_Panel& Panel() { return program.Panel(); }
  // Chooses the menu entry, the save dialog answering `name` in the folder.
  void SaveAs(const std::string& name) {
    program.presenter.saveAnswer = (folder / name).string();
    program.View().Execute(kSaveTurntable);
  }
  bool NothingWritten() { return std::filesystem::is_empty(folder.Path()); }
  // The progress counted finished frames upward (frames finishing together
  // are counted as one step) and stopped at the first count of `last` or
  // more.
  static void ExpectCountedUpTo(const std::vector<int>& steps, int last) {
    ASSERT_FALSE(steps.empty());
    EXPECT_GE(steps.front(), 1);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end(), std::less_equal<>())) << steps.size();
    EXPECT_GE(steps.back(), last);
    if (steps.size() > 1) {
      EXPECT_LT(steps[steps.size() - 2], last);
    }
  }

  HeadlessProgram program;
  testing_support::TempFolder folder;
};

TEST_F(TurntableSave, WaitsForTheFirstStartThenWritesTheCommandLinesBytes) {
  EXPECT_FALSE(program.View().FindCommand(kSaveTurntable)->Enabled);
  SaveAs("early.gif");
  EXPECT_TRUE(program.presenter.saveSuggestions.empty());
  EXPECT_TRUE(program.presenter.progress.empty());

  program.Start();
  // Typed but not yet left: the save recomputes y to as leaving x to would.
  Panel().EditX2->SetText("8");
  Panel().EditAlfa->SetText("42.5");
  Panel().EditRovZ->SetText("2*sin(s)+cos(r)");
  SaveAs("Spin.GIF");
  EXPECT_EQ(program.presenter.saveSuggestions, std::vector<std::string>{"surface.gif"});
  EXPECT_TRUE(program.presenter.boxes.empty()) << program.presenter.boxes[0].text;
  EXPECT_EQ(Panel().EditY2->Text(), "8.00");
  ASSERT_EQ(program.presenter.progress.size(), 1u);
  // The frames painted, then one step for the encoding.
  const forms::ProgressRecord& shown = program.presenter.progress[0];
  EXPECT_EQ(shown.total, 37);
  ExpectCountedUpTo(shown.steps, 37);
  EXPECT_EQ(shown.steps.back(), 37);
  EXPECT_EQ(shown.steps[shown.steps.size() - 2], 36);
  EXPECT_TRUE(shown.closed);

  const std::string saved = (folder / "Spin.GIF").string();
  const testing_support::DecodedGif decoded = testing_support::DecodeGif(saved);
  EXPECT_EQ(decoded.frames, 36);
  EXPECT_EQ(decoded.width, 500);
  EXPECT_EQ(decoded.height, 500);
  EXPECT_TRUE(decoded.loopsForever);
  const std::string expected = (folder / "command-line.gif").string();
  const testing_support::Rendered run =
      testing_support::CommandLineTurntable(Panel().Texts(), 36, expected);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string bytes = testing_support::FileBytes(saved);
  EXPECT_GT(bytes.size(), 1000u);
  // Compared whole: a failure would otherwise print both files.
  EXPECT_TRUE(bytes == testing_support::FileBytes(expected)) << "not the command line's GIF";
}

// The frames take the view's size, as the command line's do with --size.
TEST_F(TurntableSave, FramesAreAsLargeAsTheViewsPicture) {
  program.View().Resized(240, 160, 1);
  program.presenter.RunPosted();
  program.Start();
  SaveAs("wide.gif");
  EXPECT_TRUE(program.presenter.boxes.empty());
  const std::string saved = (folder / "wide.gif").string();
  const testing_support::DecodedGif decoded = testing_support::DecodeGif(saved);
  EXPECT_EQ(decoded.width, 240);
  EXPECT_EQ(decoded.height, 160);
  const std::string expected = (folder / "command-line.gif").string();
  const testing_support::Rendered run =
      testing_support::CommandLineTurntable(Panel().Texts(), 36, expected, "240x160");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(testing_support::FileBytes(saved) == testing_support::FileBytes(expected))
      << "not the command line's GIF";
}

// Also a cancel as the last frame finishes, or once the animation is
// encoded but not yet written: the user said no.
TEST_F(TurntableSave, ACancelWritesNothingAndShowsNothing) {
  program.Start();
  for (int at : {5, 36, 37}) {
    SCOPED_TRACE(at);
    program.presenter.cancelAt = at;
    SaveAs("spin.gif");
    // No step after the one the user cancelled at.
    ExpectCountedUpTo(program.presenter.progress.back().steps, at);
    EXPECT_TRUE(program.presenter.progress.back().closed);
    EXPECT_TRUE(program.presenter.boxes.empty());
    EXPECT_TRUE(NothingWritten());
  }
}

TEST_F(TurntableSave, AFailingFrameShowsItsNumberInABoxAndWritesNothing) {
  const struct {
    std::vector<std::pair<field::Field, const char*>> typed;
    std::string box;
    forms::TEdit* focused;
  } cases[] = {
      // Frame 16 looks from exactly 180 degrees, where the surface far out
      // along y projects beyond any pixel.
      {{{field::EditAlfa, "20"}, {field::EditRovY, testing_support::kFarSidewaysY}},
       "frame 16 (horizontal angle 180): Invalid floating point operation.", nullptr},
      {{{field::EditRovZ, "ln(r-r)"}},
       "frame 0 (horizontal angle 85): z(r,s) at r = 0, s = 2.599999999998545: Nepřípustný "
       "argument logaritmu (logarithm of a number of 1e-15 or less)", Panel().EditRovZ},
      // Every frame refuses the text; the box names the edit and its text.
      // Each message is glossed and says where it arose.
      {{{field::EditD, "abc"}},
       "frame 0 (horizontal angle 85): Center Dist: \"abc\": Chybne cislo (a number that cannot be "
       "read)\n  type a plain number such as 2.5, -0,5 or 1e3", Panel().EditD},
      {{{field::EditAlfa, "8 5"}},
       "frame 0 (horizontal angle 8 5): Horizont. angle: \"8 5\": Chybne cislo (a number that "
       "cannot be read)\n  type a plain number such as 2.5, -0,5 or 1e3", Panel().EditAlfa},
  };
  program.Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    program.presenter.boxes.clear();
    program.presenter.focused = nullptr;
    const scene::TPanelTexts typed = Panel().Texts();
    for (const auto& [edit, text] : c.typed) Panel().FieldEdit(edit)->SetText(text);
    SaveAs("spin.gif");
    ASSERT_EQ(program.presenter.boxes.size(), 1u);
    EXPECT_EQ(program.presenter.boxes[0].kind, forms::MessageBox::Kind::Error);
    EXPECT_EQ(program.presenter.boxes[0].text, c.box);
    EXPECT_EQ(program.presenter.focused, c.focused);
    EXPECT_TRUE(program.presenter.progress.back().closed);
    EXPECT_TRUE(NothingWritten());
    for (const auto& [edit, text] : c.typed) Panel().FieldEdit(edit)->SetText(typed[edit]);
  }
}

TEST_F(TurntableSave, ANameThatIsNoGifOrAWriteThatFailsGetsABox) {
  program.Start();
  for (const char* name : {"surface.png", "gif", "spin.gif.txt", "missing/spin.gif"}) {
    SCOPED_TRACE(name);
    program.presenter.boxes.clear();
    SaveAs(name);
    ASSERT_EQ(program.presenter.boxes.size(), 1u);
    const std::string& text = program.presenter.boxes[0].text;
    const bool gifName = std::string(name).ends_with(".gif");
    EXPECT_NE(text.find(gifName ? "cannot write" : "the name must end in .gif"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find((folder / name).string()), std::string::npos) << text;
    EXPECT_TRUE(NothingWritten());
  }
  // Only the name that could be written ran the frames.
  EXPECT_EQ(program.presenter.progress.size(), 1u);
  // A closed save dialog does nothing at all.
  program.presenter.boxes.clear();
  program.presenter.saveAnswer.reset();
  program.View().Execute(kSaveTurntable);
  EXPECT_TRUE(program.presenter.boxes.empty());
  EXPECT_EQ(program.presenter.progress.size(), 1u);
}

}  // namespace
