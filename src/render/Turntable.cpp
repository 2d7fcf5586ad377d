// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Turntable.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <tuple>

#include <malloc.h>
#include <unistd.h>

#include "numeric/Checked.h"
#include "numeric/NumberRule.h"
#include "render/LargeArrays.h"
#include "render/SurfaceSteps.h"
#include "render/TextStart.h"
#include "threads/ThreadRefusal.h"
#include "scene/CommonNotation.h"

namespace render {

using scene::SystemNumber;
namespace field = scene::field;
using threads::ThrowNoThread;
namespace {

using numeric::Extended;

// What the threads share: the frames to take, the buffers to paint them
// into, the painted frames waiting for their turn to be handed on, and the
// lowest failure. Frames are taken in order, so when frame f fails every
// lower frame has been taken already and no higher one need be run. A
// thread takes a free buffer before a frame: the lowest frame not yet
// handed on is then always painted or being painted, and so the buffers
// never all wait for it.
class FrameQueue {
 public:
  FrameQueue(const std::vector<int>& which, std::vector<image::TBitmap>& buffers,
             TTurntableResult& result)
      : which_(which), result_(result) {
    for (image::TBitmap& buffer : buffers) free_.push_back(&buffer);
  }

  // The next frame's place in `which` and a buffer for it, or -1 when there
  // is none left to take.
  std::pair<int, image::TBitmap*> Take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !free_.empty() || Ended(); });
    if (Ended()) return {-1, nullptr};
    image::TBitmap* buffer = free_.back();
    free_.pop_back();
    return {next_++, buffer};
  }

  void Finish(int i, image::TBitmap* frame, const std::string& angle, const TRunOutcome& run,
              const render::TViewState& state) {
    const std::lock_guard lock(mutex_);
    if (run.end != TRunOutcome::End::Painted && (failed_ < 0 || i < failed_)) {
      failed_ = i;
      result_.failedAngle = angle;
      result_.outcome = run;
      result_.state = state;
    }
    painted_.emplace(i, frame);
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

  // Hands the painted frames on in order, and reports progress, on the
  // calling thread until every thread has left.
  void Watch(const image::TFrameSink& sink, const TTurntableProgress& progress) {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return working_ == 0 || painted_.contains(handed_); });
      const auto next = painted_.find(handed_);
      if (next == painted_.end()) break;  // every thread has left
      image::TBitmap* frame = next->second;
      painted_.erase(next);
      if (!cancelled_ && failed_ < 0) {
        lock.unlock();
        bool taken = false, goOn = false;
        std::exception_ptr error;
        try {  // the threads must be let go whatever happens here
          taken = sink(which_[handed_], *frame);
          goOn = !progress || progress(handed_ + 1, static_cast<int>(which_.size()));
        } catch (...) {
          error = std::current_exception();
        }
        lock.lock();
        if (error && !error_) error_ = error;
        refused_ |= !taken;
        cancelled_ |= !taken || !goOn;
      }
      ++handed_;
      free_.push_back(frame);
      changed_.notify_all();
    }
    if (error_) std::rethrow_exception(error_);
    if (failed_ >= 0) {
      result_.end = TTurntableResult::End::Failed;
      result_.failedFrame = which_[failed_];
    } else if (refused_ || (cancelled_ && handed_ < static_cast<int>(which_.size()))) {
      result_.end = TTurntableResult::End::Cancelled;
    }
  }

 private:
  // No frame is left to take.
  bool Ended() const {
    return cancelled_ || next_ >= std::min(open_, failed_ < 0 ? open_ : failed_);
  }

  const std::vector<int>& which_;
  TTurntableResult& result_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<image::TBitmap*> free_;
  std::map<int, image::TBitmap*> painted_;  // by place in which_, until handed on
  int next_ = 0, handed_ = 0, failed_ = -1, working_ = 0, open_ = 0;
  bool cancelled_ = false, refused_ = false;
  std::exception_ptr error_;
};

// What every frame starts from: the scene read once, the turned angle or
// the swept parameter aside (each frame sets its own), and the formulas.
struct TFrameScene {
  explicit TFrameScene(const TTurntable& t) {
    const scene::TPanelTexts texts = t.options.commonNotation ? scene::SystemTexts(t.texts, t.options.parameters.names) : t.texts;
    alfa = texts[field::EditAlfa];
    scene::TParameters parameters = t.options.parameters;
    if (t.sweep.parameter >= 0) parameters.texts[t.sweep.parameter] = "0";
    read = scene::ReadControls(texts, parameters);
    if (read.Read()) formulas = CompileFormulas(FormulaTexts(texts));
  }
  std::string alfa;  // the first frame's angle as the run reads it
  scene::TControlsRead read;
  TCompiledFormulas formulas;
};

// Frame k's run on the scene, painted on `frame`'s memory, and the text
// of its turned value in `setting`. Throws numeric::FloatFaultError when
// the angle or the parameter does not fit a Double.
TRunResult RunFrame(const TTurntable& t, const TFrameScene& scene, int k, TRenderer& renderer,
                    image::TBitmap frame, std::string& setting) {
  scene::TSceneValues values = scene.read.values;
  const bool sweeps = t.sweep.parameter >= 0;
  if (const int turn = sweeps ? t.sweep.turn : t.frames; turn > 0) {
    const std::optional<double> angle = FrameAngleValue(scene.alfa, k, turn);
    setting = angle ? numeric::ShortestNumberText(*angle) : scene.alfa;
    if (angle) values.Alfa = *angle;
  }
  if (sweeps) {
    const double value = FrameSweepValue(t.sweep, k, t.frames);
    setting = numeric::ShortestNumberText(value);
    double scene::TSceneValues::* const swept[] = {&scene::TSceneValues::VarK,
                                                   &scene::TSceneValues::VarN,
                                                   &scene::TSceneValues::VarT};
    values.*swept[t.sweep.parameter] = value;
  }
  if (!scene.read.Read()) {
    TRunResult refused = RefusedRun(scene.read);
    refused.picture = std::move(frame);
    return refused;
  }
  return renderer.Run(values, scene.formulas, t.shape, t.options, nullptr, nullptr,
                      std::move(frame));
}

// One thread's frames, each painted into a buffer of the queue's.
void PaintFrames(const TTurntable& t, const TFrameScene& scene, const std::vector<int>& which,
                 TRenderer& renderer, FrameQueue& queue) {
  try {
    for (auto [i, frame] = queue.Take(); i >= 0; std::tie(i, frame) = queue.Take()) {
      TRunResult run;
      std::string setting = t.sweep.parameter < 0 ? t.texts[field::EditAlfa] : "";
      try {
        run = RunFrame(t, scene, which[i], renderer, std::move(*frame), setting);
        *frame = std::move(run.picture);
      } catch (const numeric::FloatFaultError& error) {  // the angle itself
        run.outcome.end = TRunOutcome::End::Fault;
        run.outcome.fault = error.fault;
      }
      queue.Finish(i, frame, setting, run.outcome, run.view);
    }
  } catch (...) {
    queue.Stop(std::current_exception());
  }
  queue.Leave();
}

}  // namespace

std::uint64_t PaintedFrameBytes(TPictureShape shape) {
  const std::uint64_t width = shape.PaintedWidth(), height = shape.PaintedHeight();
  return (width * 3 + 3) / 4 * 4 * height;
}

std::uint64_t TurntableBytes(TPictureShape shape, const scene::TDrawOptions& options, int sideBySide) {
  // With exact hiding each renderer also keeps a depth for every pixel.
  const std::uint64_t depths =
      options.exactHiding
          ? std::uint64_t(shape.PaintedWidth()) * shape.PaintedHeight() * sizeof(float)
          : 0;
  return (PaintedFrameBytes(shape) + depths) * sideBySide +
         PaintedFrameBytes(shape) * 4 + kTurntableSpareBytes;
}

std::uint64_t MachineMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return UINT64_MAX;  // unknown: not a limit
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

int SideBySide(const TTurntable& t, int frames, std::uint64_t memory) {
  constexpr std::uint64_t kListBytes = std::uint64_t{48} << 20;
  const int wanted = t.threads > 0 ? t.threads
                                   : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // A renderer's grid, and the scratch arrays of its painting list.
  const std::uint64_t perRenderer =
      LargeStorageBytes(sizeof(TFacetGrid)) + PaintingListBytes(t.options.exactHiding);
  const auto lists = static_cast<int>(std::max<std::uint64_t>(1, kListBytes / perRenderer));
  int sideBySide = std::min({wanted, frames, lists});
  while (sideBySide > 0 &&
         TurntableBytes(t.shape, t.options, sideBySide) > memory - std::min(memory, t.consumerBytes))
    --sideBySide;
  return sideBySide;
}

std::optional<double> FrameAngleValue(const std::string& typed, int k, int n) {
  const std::optional<Extended> start = numeric::ReadNumber(typed);
  if (!start) return std::nullopt;
  return numeric::StoreDouble(*start + numeric::Divide(static_cast<Extended>(k) * 360, n));
}

std::string FrameAngle(const std::string& typed, int k, int n) {
  const std::optional<double> angle = FrameAngleValue(typed, k, n);
  return angle ? numeric::ShortestNumberText(*angle) : typed;  // no number: the run refuses it
}

double FrameSweepValue(const TParameterSweep& sweep, int k, int n) {
  const Extended span = static_cast<Extended>(sweep.to) - sweep.from;
  return numeric::StoreDouble(sweep.from + numeric::Divide(static_cast<Extended>(k) * span, n - 1));
}

std::string FrameValue(const TParameterSweep& sweep, int k, int n) {
  return numeric::ShortestNumberText(FrameSweepValue(sweep, k, n));
}

std::string FrameSetting(const TTurntable& t, int k, scene::TPanelTexts& texts,
                         scene::TDrawOptions& options) {
  const bool sweeps = t.sweep.parameter >= 0;
  if (const int turn = sweeps ? t.sweep.turn : t.frames; turn > 0) {
    // In common notation the first angle may be a constant expression.
    const std::string& alfa = t.texts[field::EditAlfa];
    texts[field::EditAlfa] =
        FrameAngle(t.options.commonNotation ? SystemNumber(alfa) : alfa, k, turn);
  }
  if (!sweeps) return texts[field::EditAlfa];
  return options.parameters.texts[t.sweep.parameter] = FrameValue(t.sweep, k, t.frames);
}

TTurntableResult RenderTurntable(const TTurntable& t, const image::TFrameSink& sink,
                                 const TTurntableProgress& progress, std::vector<int> which) {
  if (which.empty())
    for (int k = 0; k < t.frames; ++k) which.push_back(k);
  const int sideBySide = SideBySide(t, static_cast<int>(which.size()), MachineMemory());
  if (sideBySide == 0) throw std::bad_alloc();
  // The buffers are allocated before any thread starts, so that a lack of
  // memory for them ends the call before any work; two more than the
  // threads paint at once let the painting go on while a frame is handed on.
  std::vector<image::TBitmap> buffers(sideBySide + 2);
  for (image::TBitmap& buffer : buffers) buffer = NewPicture(t.shape.width, t.shape.height);
  // The frames differ only in the view: the first alone, on every thread,
  // evaluates the grid (unless an earlier call did), and the renderers of
  // the others, made once its own is gone, take its values.
  const auto grids = t.grids ? t.grids : std::make_shared<TGridCache>();
  const TFrameScene scene(t);
  TTurntableResult result;
  FrameQueue queue(which, buffers, result);
  {
    TRenderer first(t.threads, grids);
    first.Reserve(t.shape);
    queue.Start(1, 1);
    std::jthread thread;
    try {
      thread = std::jthread([&] { PaintFrames(t, scene, which, first, queue); });
    } catch (const std::system_error& refusal) {
      ThrowNoThread(refusal);
    }
    queue.Watch(sink, progress);
  }
  if (result.end != TTurntableResult::End::Painted || which.size() == 1) return result;
  // The first frame's helper threads have ended; what they freed stays in
  // their allocation arenas, which the frame threads below do not all take
  // up again. It goes back to the system, so that the frames painted side
  // by side keep to the bound.
  malloc_trim(0);
  std::vector<std::unique_ptr<TRenderer>> renderers(sideBySide);
  // Frames side by side each run on one thread; a lone frame on all.
  const int threadsEach = renderers.size() > 1 ? 1 : t.threads;
  for (auto& renderer : renderers) {
    renderer = std::make_unique<TRenderer>(threadsEach, grids);
    renderer->Reserve(t.shape);
  }
  queue.Start(static_cast<int>(renderers.size()), static_cast<int>(which.size()));
  {
    std::vector<std::jthread> threads;
    try {
      for (auto& renderer : renderers)
        threads.emplace_back([&, r = renderer.get()] { PaintFrames(t, scene, which, *r, queue); });
    } catch (const std::system_error& refusal) {
      // The system gives no more threads: those started paint every frame,
      // the others are counted out; with none, nothing would.
      for (std::size_t k = threads.size(); k < renderers.size(); ++k) queue.Leave();
      if (threads.empty()) ThrowNoThread(refusal);
    }
    queue.Watch(sink, progress);
  }
  return result;
}

}  // namespace render
