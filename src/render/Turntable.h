#pragma once
// A turntable: the same surface seen from horizontal angles spread evenly
// around the full turn, one Start run a frame, the frames painted on
// several threads at once. Any number of threads gives the same frames.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/Renderer.h"

namespace panel {

inline constexpr int kMinTurntableFrames = 2;
inline constexpr int kMaxTurntableFrames = 720;
// The finished frames are all kept until the last one is painted (the
// animation's palette needs every one); with the threads' own buffers this
// stays within a machine with 2 GB.
inline constexpr std::uint64_t kMaxFrameBytes = std::uint64_t{768} << 20;
inline constexpr std::uint64_t kMaxThreadBytes = std::uint64_t{512} << 20;

// The bytes the finished frames of a turntable take.
std::uint64_t FrameBytes(int frames, TPictureShape shape);

// The Horizont. angle text of frame k of n: the typed angle as the number
// rule reads it plus k * 360 / n, formed in extended precision, stored as a
// Double and written as the shortest text that the number rule reads back
// to that Double. A typed text that is not a number is given as it is, for
// the run to refuse. Throws numeric::FloatFaultError when the angle does
// not fit a Double.
std::string FrameAngle(const std::string& typed, int k, int n);

struct TTurntable {
  TPanelTexts texts;  // as for one Start; Horizont. angle is frame 0's
  int frames = 36;
  TPictureShape shape;
  int threads = 0;  // 0: one a processor, as many as memory allows
  TDrawOptions options = {};
};

// Called on the calling thread after each finished frame with the number
// finished so far; returning false cancels the frames not yet finished.
using TTurntableProgress = std::function<bool(int finished, int frames)>;

struct TTurntableResult {
  enum class End { Painted, Failed, Cancelled };
  End end = End::Painted;
  std::vector<ui::TBitmap> frames;  // every frame in order when painted
  // When failed: the lowest frame that ended in a message or fault, its
  // angle text, its outcome and its view state at the end.
  int failedFrame = -1;
  std::string failedAngle;
  TRunOutcome outcome;
  graph3d::TViewState state;
};

// Throws std::bad_alloc when the frames or the threads' buffers do not fit.
TTurntableResult RenderTurntable(const TTurntable& turntable,
                                 const TTurntableProgress& progress = {});

}  // namespace panel
