#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "render/Turntable.h"
#include "numeric/NumberRule.h"
#include "support/FarSideways.h"

namespace {

using panel::TTurntableResult;

std::vector<std::uint8_t> Bytes(const ui::TBitmap& picture) {
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < picture.Height(); ++y)
    bytes.insert(bytes.end(), picture.ScanLine(y), picture.ScanLine(y) + 3 * picture.Width());
  return bytes;
}

panel::TTurntable Small(int frames, int threads, const std::string& alfa = "85") {
  panel::TTurntable t{panel::DefaultTexts(), frames, {64, 64, 2}, threads};
  t.texts[panel::field::EditAlfa] = alfa;
  return t;
}

// The angle handed to the run reads back, by the number rule, to exactly the
// Double it was formed as; whole degrees give short texts.
TEST(Turntable, FrameAnglesReadBackToTheirDoubles) {
  EXPECT_EQ(panel::FrameAngle("85", 0, 4), "85");
  EXPECT_EQ(panel::FrameAngle("85", 3, 4), "355");
  EXPECT_EQ(panel::FrameAngle("12,5 ", 1, 2), "192.5");  // a comma and a blank as typed
  EXPECT_EQ(panel::FrameAngle("abc", 1, 2), "abc");  // no number: the run refuses it
  EXPECT_EQ(panel::FrameAngle("-7.5", 2, 720), "-6.5");
  EXPECT_EQ(panel::FrameAngle("1e-5", 0, 3), "1e-05");
  int longerThanShortest = 0;
  for (const char* typed : {"85", "0.1", "-33.3", "1e-5", "123456.789"})
    for (const int n : {3, 7, 36, 719})
      for (int k = 0; k < n; ++k) {
        const numeric::Extended step = static_cast<numeric::Extended>(k) * 360 / n;
        const double formed = numeric::StoreDouble(*numeric::ReadNumber(typed) + step);
        const std::string text = panel::FrameAngle(typed, k, n);
        ASSERT_EQ(numeric::StoreDouble(numeric::ReadNumber(text).value()), formed) << typed << " " << text;
        char shortest[32];
        const auto end = std::to_chars(shortest, shortest + sizeof shortest, formed).ptr;
        longerThanShortest += text.size() > static_cast<std::size_t>(end - shortest);
      }
  // The rule's reading needs a longer text now and then, not often.
  EXPECT_LT(longerThanShortest, 100);
  EXPECT_THROW(panel::FrameAngle("1e400", 0, 2), numeric::FloatFaultError);
}

// Each frame is the Start run at its angle, and any number of threads gives
// the same frames byte for byte.
TEST(Turntable, FramesAreTheRunsAtTheirAnglesForAnyNumberOfThreads) {
  const TTurntableResult one = panel::RenderTurntable(Small(5, 1));
  const TTurntableResult two = panel::RenderTurntable(Small(5, 2));
  const TTurntableResult three = panel::RenderTurntable(Small(5, 3));
  ASSERT_EQ(one.end, TTurntableResult::End::Painted);
  ASSERT_EQ(one.frames.size(), 5u);
  ASSERT_EQ(two.frames.size(), 5u);
  ASSERT_EQ(three.frames.size(), 5u);
  panel::TRenderer renderer;
  for (int k = 0; k < 5; ++k) {
    panel::TPanelTexts texts = panel::DefaultTexts();
    texts[panel::field::EditAlfa] = panel::FrameAngle("85", k, 5);
    graph3d::TViewState state;
    ui::TBitmap alone;
    ASSERT_EQ(renderer.Run(texts, state, {64, 64, 2}, alone).end, panel::TRunOutcome::End::Painted);
    EXPECT_EQ(Bytes(one.frames[k]), Bytes(alone)) << k;
    EXPECT_EQ(Bytes(two.frames[k]), Bytes(alone)) << k;
    EXPECT_EQ(Bytes(three.frames[k]), Bytes(alone)) << k;
  }
  EXPECT_NE(Bytes(one.frames[0]), Bytes(one.frames[1]));
}

// A surface far out along y faults at exactly 0 and 180 degrees only. The
// lowest failing frame is reported whatever the threads finish first, with
// its angle and outcome, and no frame is kept.
TEST(Turntable, TheLowestFailingFrameEndsTheTurntable) {
  const struct {
    std::string alfa;
    int frames, failed;
    std::string angle;
  } cases[] = {{"0", 2, 0, "0"}, {"90", 4, 1, "180"}, {"270", 8, 2, "360"}};
  for (const auto& c : cases)
    for (const int threads : {1, 2, 4}) {
      panel::TTurntable t = Small(c.frames, threads, c.alfa);
      t.texts[panel::field::EditRovY] = testing_support::kFarSidewaysY;
      const TTurntableResult result = panel::RenderTurntable(t);
      EXPECT_EQ(result.end, TTurntableResult::End::Failed) << c.alfa;
      EXPECT_EQ(result.failedFrame, c.failed) << c.alfa << " on " << threads;
      EXPECT_EQ(result.failedAngle, c.angle) << c.alfa;
      EXPECT_EQ(result.outcome.end, panel::TRunOutcome::End::Fault) << c.alfa;
      EXPECT_EQ(result.outcome.fault, numeric::FloatFault::InvalidOperation) << c.alfa;
      EXPECT_TRUE(result.frames.empty());
    }
  const TTurntableResult unreadable = panel::RenderTurntable(Small(3, 2, "1e400"));
  EXPECT_EQ(unreadable.failedFrame, 0);
  EXPECT_EQ(unreadable.outcome.fault, numeric::FloatFault::Overflow);
}

TEST(Turntable, ProgressCountsFinishedFramesAndCanCancel) {
  std::vector<int> counts;
  const TTurntableResult whole = panel::RenderTurntable(Small(6, 2), [&](int finished, int frames) {
    EXPECT_EQ(frames, 6);
    counts.push_back(finished);
    return true;
  });
  EXPECT_EQ(whole.end, TTurntableResult::End::Painted);
  ASSERT_FALSE(counts.empty());
  EXPECT_EQ(counts.back(), 6);
  for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_GT(counts[i], counts[i - 1]);

  int calls = 0;
  const TTurntableResult cancelled = panel::RenderTurntable(Small(40, 1), [&](int, int) {
    ++calls;
    return false;
  });
  EXPECT_EQ(cancelled.end, TTurntableResult::End::Cancelled);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(cancelled.frames.empty());
}

}  // namespace
