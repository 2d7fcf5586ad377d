// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "support/TextRun.h"
#include "render/Turntable.h"
#include "numeric/NumberRule.h"
#include "support/FarSideways.h"

namespace {

using render::TTurntableResult;

std::vector<std::uint8_t> Bytes(const image::TBitmap& picture) {
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < picture.Height(); ++y)
    bytes.insert(bytes.end(), picture.ScanLine(y), picture.ScanLine(y) + 3 * picture.Width());
  return bytes;
}

// The frames handed on, in the order they came.
struct Collected {
  TTurntableResult result;
  std::vector<int> order;
  std::vector<std::vector<std::uint8_t>> frames;
};

Collected Collect(const render::TTurntable& t, std::vector<int> which = {},
                  const render::TTurntableProgress& progress = {}) {
  Collected c;
  c.result = render::RenderTurntable(t, [&](int k, const image::TBitmap& frame) {
    c.order.push_back(k);
    c.frames.push_back(Bytes(frame));
    return true;
  }, progress, std::move(which));
  return c;
}

render::TTurntable Small(int frames, int threads, const std::string& alfa = "85") {
  render::TTurntable t{scene::DefaultTexts(), frames, {64, 64, 2}, threads};
  t.texts[scene::field::EditAlfa] = alfa;
  return t;
}

// The angle handed to the run reads back, by the number rule, to exactly the
// Double it was formed as; whole degrees give short texts.
TEST(Turntable, FrameAnglesReadBackToTheirDoubles) {
  EXPECT_EQ(render::FrameAngle("85", 0, 4), "85");
  EXPECT_EQ(render::FrameAngle("85", 3, 4), "355");
  EXPECT_EQ(render::FrameAngle("12,5 ", 1, 2), "192.5");  // a comma and a blank as typed
  EXPECT_EQ(render::FrameAngle("abc", 1, 2), "abc");  // no number: the run refuses it
  EXPECT_EQ(render::FrameAngle("-7.5", 2, 720), "-6.5");
  EXPECT_EQ(render::FrameAngle("1e-5", 0, 3), "1e-05");
  int longerThanShortest = 0;
  for (const char* typed : {"85", "0.1", "-33.3", "1e-5", "123456.789"})
    for (const int n : {3, 7, 36, 719})
      for (int k = 0; k < n; ++k) {
        const numeric::Extended step = static_cast<numeric::Extended>(k) * 360 / n;
        const double formed = numeric::StoreDouble(*numeric::ReadNumber(typed) + step);
        const std::string text = render::FrameAngle(typed, k, n);
        ASSERT_EQ(numeric::StoreDouble(numeric::ReadNumber(text).value()), formed) << typed << " " << text;
        char shortest[32];
        const auto end = std::to_chars(shortest, shortest + sizeof shortest, formed).ptr;
        longerThanShortest += text.size() > static_cast<std::size_t>(end - shortest);
      }
  // The rule's reading needs a longer text now and then, not often.
  EXPECT_LT(longerThanShortest, 100);
  EXPECT_THROW(render::FrameAngle("1e400", 0, 2), numeric::FloatFaultError);
}

// Each frame is the Start run at its angle, handed on in order, and any
// number of threads gives the same frames byte for byte; so does a call
// for some of the frames that takes the grid a first call evaluated.
TEST(Turntable, FramesAreTheRunsAtTheirAnglesForAnyNumberOfThreads) {
  const Collected one = Collect(Small(5, 1));
  const Collected two = Collect(Small(5, 2));
  const Collected three = Collect(Small(5, 3));
  render::TTurntable shared = Small(5, 2);
  shared.grids = std::make_shared<render::TGridCache>();
  const Collected first = Collect(shared, {1});
  const Collected later = Collect(shared, {0, 2, 4});
  ASSERT_EQ(one.result.end, TTurntableResult::End::Painted);
  for (const Collected* c : {&one, &two, &three}) {
    EXPECT_EQ(c->order, (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_EQ(c->frames.size(), 5u);
  }
  EXPECT_EQ(first.order, std::vector<int>{1});
  EXPECT_EQ(later.order, (std::vector<int>{0, 2, 4}));
  ASSERT_EQ(later.frames.size(), 3u);
  render::TRenderer renderer;
  for (int k = 0; k < 5; ++k) {
    scene::TPanelTexts texts = scene::DefaultTexts();
    texts[scene::field::EditAlfa] = render::FrameAngle("85", k, 5);
    render::TViewState state;
    image::TBitmap alone;
    ASSERT_EQ(testing_support::RunTexts(renderer, texts, state, {64, 64, 2}, alone).end, render::TRunOutcome::End::Painted);
    EXPECT_EQ(one.frames[k], Bytes(alone)) << k;
    EXPECT_EQ(two.frames[k], Bytes(alone)) << k;
    EXPECT_EQ(three.frames[k], Bytes(alone)) << k;
    if (k % 2 == 0) {
      EXPECT_EQ(later.frames[k / 2], Bytes(alone)) << k;
    }
  }
  EXPECT_EQ(first.frames[0], one.frames[1]);
  EXPECT_NE(one.frames[0], one.frames[1]);
}

// Many frames on more threads than buffers can wait: each is handed on in
// order, and a sink that refuses a frame stops the rest.
TEST(Turntable, ManyFramesComeInOrderAndARefusingSinkStopsThem) {
  const Collected many = Collect(Small(30, 4));
  EXPECT_EQ(many.result.end, TTurntableResult::End::Painted);
  ASSERT_EQ(many.order.size(), 30u);
  for (int k = 0; k < 30; ++k) EXPECT_EQ(many.order[k], k);

  std::vector<int> taken;
  const TTurntableResult refused =
      render::RenderTurntable(Small(30, 3), [&](int k, const image::TBitmap&) {
        taken.push_back(k);
        return k < 7;
      });
  EXPECT_EQ(refused.end, TTurntableResult::End::Cancelled);
  EXPECT_EQ(taken, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// A surface far out along y faults at exactly 0 and 180 degrees only. The
// lowest failing frame is reported whatever the threads finish first, with
// its angle and outcome, and no frame after it is handed on.
TEST(Turntable, TheLowestFailingFrameEndsTheTurntable) {
  const struct {
    std::string alfa;
    int frames, failed;
    std::string angle;
  } cases[] = {{"0", 2, 0, "0"}, {"90", 4, 1, "180"}, {"270", 8, 2, "360"}};
  for (const auto& c : cases)
    for (const int threads : {1, 2, 4}) {
      render::TTurntable t = Small(c.frames, threads, c.alfa);
      t.texts[scene::field::EditRovY] = testing_support::kFarSidewaysY;
      const Collected collected = Collect(t);
      const TTurntableResult& result = collected.result;
      EXPECT_EQ(result.end, TTurntableResult::End::Failed) << c.alfa;
      EXPECT_EQ(result.failedFrame, c.failed) << c.alfa << " on " << threads;
      EXPECT_EQ(result.failedAngle, c.angle) << c.alfa;
      EXPECT_EQ(result.outcome.end, render::TRunOutcome::End::Fault) << c.alfa;
      EXPECT_EQ(result.outcome.fault, numeric::FloatFault::InvalidOperation) << c.alfa;
      // Only the frames before the failing one may have been handed on.
      EXPECT_LE(collected.order.size(), static_cast<std::size_t>(c.failed)) << c.alfa;
    }
  const TTurntableResult unreadable = Collect(Small(3, 2, "1e400")).result;
  EXPECT_EQ(unreadable.failedFrame, 0);
  EXPECT_EQ(unreadable.outcome.fault, numeric::FloatFault::Overflow);
}

TEST(Turntable, ProgressCountsFinishedFramesAndCanCancel) {
  std::vector<int> counts;
  const TTurntableResult whole = Collect(Small(6, 2), {}, [&](int finished, int frames) {
    EXPECT_EQ(frames, 6);
    counts.push_back(finished);
    return true;
  }).result;
  EXPECT_EQ(whole.end, TTurntableResult::End::Painted);
  ASSERT_FALSE(counts.empty());
  EXPECT_EQ(counts.back(), 6);
  for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_GT(counts[i], counts[i - 1]);

  int calls = 0;
  const Collected cancelled = Collect(Small(40, 1), {}, [&](int, int) {
    ++calls;
    return false;
  });
  EXPECT_EQ(cancelled.result.end, TTurntableResult::End::Cancelled);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(cancelled.order, std::vector<int>{0});
}

}  // namespace
