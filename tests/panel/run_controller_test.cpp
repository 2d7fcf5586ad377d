// SPDX-License-Identifier: GPL-3.0-or-later
// The run controller and the panel's runs on real threads: a newer run
// supersedes the one in progress, what a superseded or stopped run sends
// never reaches the window, the latest drag position wins and a drag's
// runs are let finish, a turntable's Cancel works while painting and while
// encoding, and closing the program during a run ends it at once. Time
// limits here only catch a hang.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "panel/RunController.h"
#include "support/CommandRun.h"
#include "support/HeadlessProgram.h"
#include "support/SameTextsRun.h"
#include "support/SlowSurface.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using panel::TRunContext;
using panel::TRunController;
using render::TRunOutcome;
using testing_support::HeadlessProgram;
using testing_support::SamePixels;
using testing_support::SameTextsRun;

// A job that sends `number` to the window when it ends; with `untilStopped`
// it first works until its flag is set, noting that it saw the flag.
struct Jobs {
  TRunController::TJob Job(int number, bool untilStopped = false) {
    return [this, number, untilStopped](const TRunContext& run) {
      started.fetch_add(1);
      if (untilStopped) {
        while (!run.Stopped()) std::this_thread::sleep_for(1ms);
        sawStop.fetch_add(1);
      }
      run.ToWindow([this, number] { arrived.push_back(number); });
    };
  }
  std::atomic<int> started{0}, sawStop{0};
  std::vector<int> arrived;  // on the window's thread only
};

class RunControllerTest : public ::testing::Test {
 protected:
  RunControllerTest() { presenter.threads = true; }
  bool Drain(TRunController& runs) {
    return presenter.RunPostedUntil([&runs] { return !runs.Running(); }, 10s);
  }
  forms::HeadlessPresenter presenter;
  Jobs jobs;
};

TEST_F(RunControllerTest, ANewerRunSupersedesTheRunningOneWhoseResultIsDropped) {
  TRunController runs(presenter);
  runs.Start(jobs.Job(1, true));
  while (jobs.started.load() == 0) std::this_thread::sleep_for(1ms);  // it is running
  EXPECT_TRUE(runs.Running());
  runs.Start(jobs.Job(2));
  ASSERT_TRUE(Drain(runs));
  EXPECT_EQ(jobs.sawStop.load(), 1);
  EXPECT_EQ(jobs.arrived, std::vector<int>{2});
}

TEST_F(RunControllerTest, AStoppedRunSendsNothingAndIsNoLongerRunning) {
  TRunController runs(presenter);
  runs.Start(jobs.Job(1, true));
  runs.Stop();
  EXPECT_FALSE(runs.Running());
  // The job ends, having seen its flag, or never starts at all.
  presenter.RunPostedUntil([this] { return jobs.sawStop.load() == jobs.started.load(); }, 10s);
  runs.Start(jobs.Job(2));
  ASSERT_TRUE(Drain(runs));
  EXPECT_EQ(jobs.arrived, std::vector<int>{2});
}

TEST_F(RunControllerTest, GoingStopsTheRunAndWaitsForIt) {
  {
    TRunController runs(presenter);
    runs.Start(jobs.Job(1, true));
    while (jobs.started.load() == 0) std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(jobs.sawStop.load(), 1);
  presenter.RunPosted();  // what it sent is dropped: its controller has gone
  EXPECT_TRUE(jobs.arrived.empty());
}

TEST(RunControllerAtOnce, WithoutThreadsTheResultArrivesBeforeStartReturns) {
  forms::HeadlessPresenter presenter;
  TRunController runs(presenter);
  Jobs jobs;
  runs.Start(jobs.Job(7));
  EXPECT_EQ(jobs.arrived, std::vector<int>{7});
  EXPECT_FALSE(runs.Running());
}

class ThreadedPanel : public ::testing::Test {
 protected:
  panel::TControl_Panel& Panel() { return program.Panel(); }
  forms::TImage& Image() { return *program.View().Image; }

  HeadlessProgram program{true};
};

// A Start of about 20 seconds is superseded by a Start of the default
// surface, which shows its own picture long before the first would end.
TEST_F(ThreadedPanel, ASecondStartSupersedesALongOne) {
  const scene::TPanelTexts defaults = Panel().Texts();
  testing_support::TypeSlowSurface(Panel());
  program.Start();
  EXPECT_TRUE(Panel().Running());
  std::this_thread::sleep_for(200ms);  // well into the sampling
  program.presenter.RunPosted();
  EXPECT_TRUE(Panel().Running());
  for (int f = 0; f < scene::field::kCount; ++f)
    Panel().FieldEdit(static_cast<scene::field::Field>(f))->SetText(defaults[f]);
  const auto started = std::chrono::steady_clock::now();
  program.Start();
  ASSERT_TRUE(program.WaitForRuns(10s));
  RecordProperty("superseded_ms", static_cast<int>((std::chrono::steady_clock::now() - started) / 1ms));
  EXPECT_EQ(Panel().Run.end, TRunOutcome::End::Painted);
  EXPECT_EQ(Panel().Run.I, 23);
  EXPECT_TRUE(SamePixels(Image().Picture, SameTextsRun(defaults).picture));
  EXPECT_TRUE(program.presenter.boxes.empty());
}

TEST_F(ThreadedPanel, TheLatestDragPositionWins) {
  struct Case {
    int dx, dy;
    const char *alfa, *beta;
  };
  const Case cases[] = {{40, 0, "65", "25"}, {-15, 30, "92.5", "40"}, {7, -300, "81.5", "-90"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    Panel().EditAlfa->SetText("85");
    Panel().EditBeta->SetText("25");
    program.presenter.repaints = 0;
    Image().Mouse(forms::TMouseAction::Down, 100, 100);
    for (int step = 1; step <= 4; ++step)
      Image().Mouse(forms::TMouseAction::Move, 100 + c.dx * step / 4, 100 + c.dy * step / 4);
    Image().Mouse(forms::TMouseAction::Up, 100 + c.dx, 100 + c.dy);
    EXPECT_EQ(Panel().EditAlfa->Text(), c.alfa);
    EXPECT_EQ(Panel().EditBeta->Text(), c.beta);
    ASSERT_TRUE(program.WaitForRuns());
    // Only the last position's picture reached the window.
    EXPECT_EQ(program.presenter.repaints, 1);
    EXPECT_TRUE(SamePixels(Image().Picture, SameTextsRun(Panel().Texts()).picture));
    EXPECT_TRUE(program.presenter.boxes.empty());
  }
}

// Moves faster than the runs do not starve the window: the run of the
// first move is let finish and shown, and the latest position follows it;
// the mouse let go where it rests runs nothing more.
TEST_F(ThreadedPanel, ADragShowsTheRunInProgressThenTheLatestPosition) {
  Panel().EditAlfa->SetText("85");
  Panel().EditBeta->SetText("25");
  program.presenter.repaints = 0;
  Image().Mouse(forms::TMouseAction::Down, 100, 100);
  for (int step = 1; step <= 4; ++step) Image().Mouse(forms::TMouseAction::Move, 100 + 10 * step, 100);
  ASSERT_TRUE(program.WaitForRuns());
  EXPECT_EQ(Panel().EditAlfa->Text(), "65");
  EXPECT_EQ(program.presenter.repaints, 2);
  EXPECT_TRUE(SamePixels(Image().Picture, SameTextsRun(Panel().Texts()).picture));
  Image().Mouse(forms::TMouseAction::Up, 140, 100);
  ASSERT_TRUE(program.WaitForRuns());
  EXPECT_EQ(program.presenter.repaints, 2);
  EXPECT_TRUE(program.presenter.boxes.empty());
}

// Cancel as the fifth frame is counted, while the others are painted, or
// as the last one is, while the animation is encoded: the dialog goes at
// once, and a cancel the save sees before its end writes nothing. The
// window learns of the steps after the save has made them, so a cancel
// may come only once the animation is whole; then the file is the whole
// animation, never a part of it.
TEST(ThreadedProgram, TurntableCancelWorksWhilePaintingAndEncoding) {
  testing_support::TempFolder folder;
  const std::string whole = (folder / "whole.gif").string(), cancelled = (folder / "spin.gif").string();
  // Saves a turntable of the start-up surface to `path`, cancelled at step
  // `cancelAt` if given; returns when the program and its work have ended.
  const auto save = [](const std::string& path, std::optional<int> cancelAt) {
    auto program = std::make_unique<HeadlessProgram>(true);
    program->Start();
    ASSERT_TRUE(program->WaitForRuns());
    program->presenter.cancelAt = cancelAt;
    program->presenter.saveAnswer = path;
    program->View().Execute("Save turntable\xE2\x80\xA6");
    ASSERT_TRUE(program->WaitForRuns());
    const forms::ProgressRecord& shown = program->presenter.progress.back();
    EXPECT_TRUE(shown.closed);
    if (cancelAt) {
      // Frames finishing together are counted as one step: no step came
      // after the first that reached the cancel.
      ASSERT_FALSE(shown.steps.empty());
      EXPECT_GE(shown.steps.back(), *cancelAt);
      if (shown.steps.size() > 1) {
        EXPECT_LT(shown.steps[shown.steps.size() - 2], *cancelAt);
      }
    }
    EXPECT_TRUE(program->presenter.boxes.empty());
    program.reset();  // waits for the cancelled work to end
  };
  save(whole, std::nullopt);
  const std::string wholeBytes = testing_support::FileBytes(whole);
  ASSERT_FALSE(wholeBytes.empty());
  std::filesystem::remove(whole);
  for (int at : {5, 36}) {
    SCOPED_TRACE(at);
    save(cancelled, at);
    for (const auto& file : std::filesystem::directory_iterator(folder.Path()))
      if (file.path() != cancelled) ADD_FAILURE() << "written: " << file.path().filename();
    if (std::filesystem::exists(cancelled)) {
      EXPECT_TRUE(testing_support::FileBytes(cancelled) == wholeBytes) << "a part of the animation";
      std::filesystem::remove(cancelled);
    }
  }
}

// Closing the view window ends the loop, and the program's end stops the
// run; Exit stops the run before it ends the program.
TEST(ThreadedProgram, ClosingOrExitDuringARunEndsTheProgramAtOnce) {
  for (const bool exit : {false, true}) {
    SCOPED_TRACE(exit ? "Exit" : "close");
    auto program = std::make_unique<HeadlessProgram>(true);
    testing_support::TypeSlowSurface(program->Panel());
    program->Start();
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(program->Panel().Running());
    const auto closing = std::chrono::steady_clock::now();
    if (exit) {
      EXPECT_THROW(program->Panel().Exit_Button->Click(), forms::HaltRequest);
    } else {
      program->View().Close();
      EXPECT_EQ(program->presenter.quitRequests, 1);
    }
    program.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - closing, 2s);
  }
}

}  // namespace
