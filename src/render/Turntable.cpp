#include "render/Turntable.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "numeric/Checked.h"
#include "numeric/NumberRule.h"

namespace panel {
namespace {

using numeric::Extended;

int ThreadCount(const TTurntable& t) {
  const int wanted = t.threads > 0 ? t.threads
                                   : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const auto fit = static_cast<int>(std::max<std::uint64_t>(1, kMaxThreadBytes / RunBytes(t.shape, t.options)));
  return std::min({wanted, t.frames, fit});
}

// What the threads share: the next frame to take, the frames finished, the
// lowest failure. Frames are taken in order, so when frame f fails every
// lower frame has been taken already and no higher one need be run.
class FrameQueue {
 public:
  FrameQueue(const TTurntable& t, TTurntableResult& result) : t_(t), result_(result) {}

  // The next frame to paint, or -1 when there is none left to take.
  int Take() {
    const std::lock_guard lock(mutex_);
    const int end = std::min(open_, failed_ < 0 ? t_.frames : failed_);
    return cancelled_ || next_ >= end ? -1 : next_++;
  }

  void Finish(int k, const std::string& angle, const TRunOutcome& run,
              const graph3d::TViewState& state) {
    const std::lock_guard lock(mutex_);
    ++finished_;
    if (run.end != TRunOutcome::End::Painted && (failed_ < 0 || k < failed_)) {
      failed_ = k;
      result_.failedAngle = angle;
      result_.outcome = run;
      result_.state = state;
    }
    changed_.notify_all();
  }

  void Stop(std::exception_ptr error) {
    const std::lock_guard lock(mutex_);
    if (!error_) error_ = error;
    cancelled_ = true;
    changed_.notify_all();
  }

  void Leave() {
    const std::lock_guard lock(mutex_);
    --working_;
    changed_.notify_all();
  }

  // Lets `threads` threads take the frames before `open`.
  void Start(int threads, int open) {
    working_ = threads;
    open_ = open;
  }

  // Reports progress on the calling thread until every thread has left.
  void Watch(const TTurntableProgress& progress) {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return working_ == 0 || finished_ != reported_; });
      if (finished_ != reported_ && progress && !cancelled_) {
        reported_ = finished_;
        lock.unlock();
        const bool goOn = progress(reported_, t_.frames);
        lock.lock();
        cancelled_ |= !goOn;
        continue;
      }
      reported_ = finished_;
      if (working_ == 0) break;
    }
    if (error_) std::rethrow_exception(error_);
    result_.failedFrame = failed_;
    if (failed_ >= 0) {
      result_.end = TTurntableResult::End::Failed;
    } else if (cancelled_ && finished_ < t_.frames) {
      result_.end = TTurntableResult::End::Cancelled;
    }
  }

 private:
  const TTurntable& t_;
  TTurntableResult& result_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int next_ = 0, finished_ = 0, failed_ = -1, working_ = 0, open_ = 0, reported_ = 0;
  bool cancelled_ = false;
  std::exception_ptr error_;
};

// One thread's frames, each painted straight into its place in `frames`.
void PaintFrames(const TTurntable& t, TRenderer& renderer, std::vector<ui::TBitmap>& frames,
                 FrameQueue& queue) {
  try {
    for (int k = queue.Take(); k >= 0; k = queue.Take()) {
      TPanelTexts texts = t.texts;
      graph3d::TViewState state;
      TRunOutcome outcome;
      try {
        texts[field::EditAlfa] = FrameAngle(t.texts[field::EditAlfa], k, t.frames);
        outcome = renderer.Run(texts, state, t.shape, frames[k], t.options);
      } catch (const numeric::FloatFaultError& error) {  // the angle itself
        outcome.end = TRunOutcome::End::Fault;
        outcome.fault = error.fault;
      }
      queue.Finish(k, texts[field::EditAlfa], outcome, state);
    }
  } catch (...) {
    queue.Stop(std::current_exception());
  }
  queue.Leave();
}

}  // namespace

std::uint64_t FrameBytes(int frames, TPictureShape shape) {
  const std::uint64_t stride = (static_cast<std::uint64_t>(shape.size) * 3 + 3) / 4 * 4;
  return static_cast<std::uint64_t>(frames) * stride * shape.size;
}

std::string FrameAngle(const std::string& typed, int k, int n) {
  const std::optional<Extended> start = numeric::ReadNumber(typed);
  if (!start) return typed;  // the frame's run refuses it
  const double angle =
      numeric::StoreDouble(*start + numeric::Divide(static_cast<Extended>(k) * 360, n));
  const auto readsBack = [angle](const std::string& text) {
    return numeric::StoreDouble(numeric::ReadNumber(text).value()) == angle;
  };
  char text[40];
  std::string decimal(text, std::to_chars(text, text + sizeof text, angle).ptr);
  // The number rule reads a decimal through extended precision, which now
  // and then misses the Double of the shortest decimal: then the fewest
  // significant digits that it does read back (17 always do).
  for (int digits = 1; !readsBack(decimal) && digits <= 17; ++digits)
    decimal.assign(text, std::to_chars(text, text + sizeof text, angle,
                                       std::chars_format::general, digits).ptr);
  return decimal;
}

TTurntableResult RenderTurntable(const TTurntable& t, const TTurntableProgress& progress) {
  TTurntableResult result;
  // The frames are allocated before any thread starts, so that a lack of
  // memory for them ends the call before any work.
  result.frames.resize(t.frames);
  for (ui::TBitmap& frame : result.frames) frame = NewPicture(t.shape.size);
  // The frames differ only in the view: frame 0 alone, on every thread,
  // evaluates the grid, and the renderers of the others, made once its own
  // is gone, take its values.
  const auto grids = std::make_shared<TGridCache>();
  FrameQueue queue(t, result);
  {
    TRenderer first(t.threads, grids);
    first.Reserve(t.shape);
    queue.Start(1, 1);
    std::jthread thread([&] { PaintFrames(t, first, result.frames, queue); });
    queue.Watch(progress);
  }
  if (result.end != TTurntableResult::End::Painted) {
    result.frames.clear();
    return result;
  }
  std::vector<std::unique_ptr<TRenderer>> renderers(ThreadCount(t));
  // Frames side by side each run on one thread; a lone frame on all.
  const int threadsEach = renderers.size() > 1 ? 1 : t.threads;
  for (auto& renderer : renderers) {
    renderer = std::make_unique<TRenderer>(threadsEach, grids);
    renderer->Reserve(t.shape);
  }

  queue.Start(static_cast<int>(renderers.size()), t.frames);
  {
    std::vector<std::jthread> threads;
    for (auto& renderer : renderers)
      threads.emplace_back([&, r = renderer.get()] { PaintFrames(t, *r, result.frames, queue); });
    queue.Watch(progress);
  }
  if (result.end != TTurntableResult::End::Painted) result.frames.clear();
  return result;
}

}  // namespace panel
