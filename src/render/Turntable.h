// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A turntable: the same surface seen from horizontal angles spread evenly
// around the full turn, one Start run a frame, the frames painted on
// several threads at once. Any number of threads gives the same frames.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image/FrameSink.h"
#include "render/Renderer.h"
#include "scene/Fields.h"

namespace render {

inline constexpr int kMinTurntableFrames = 2;
inline constexpr int kMaxTurntableFrames = 720;

// A turntable keeps no frame once it is handed on: its memory is bounded
// by the painted frame's bytes times (frames painted side by side + 4),
// with exact hiding a depth buffer (4 bytes a painted pixel) for each frame
// painted side by side, plus 64 MiB for the renderers' lists, the GIF
// encoder's tables and the rest, whatever the number of frames; a video's
// encoder adds its own (VideoEncoderBytes in videofile/VideoEncoding.h).
inline constexpr std::uint64_t kTurntableSpareBytes = std::uint64_t{64} << 20;

// The bytes of one painted frame (size times antialias a side).
std::uint64_t PaintedFrameBytes(TPictureShape shape);

// The bound above for `sideBySide` frames painted at once.
std::uint64_t TurntableBytes(TPictureShape shape, const scene::TDrawOptions& options, int sideBySide);

// The machine's memory, which a turntable's bound must fit.
std::uint64_t MachineMemory();

// The Horizont. angle text of frame k of n: the typed angle as the number
// rule reads it plus k * 360 / n, formed in extended precision, stored as a
// Double and written as the shortest text that the number rule reads back
// to that Double. A typed text that is not a number is given as it is, for
// the run to refuse. Throws numeric::FloatFaultError when the angle does
// not fit a Double.
std::string FrameAngle(const std::string& typed, int k, int n);
// That angle as the frame's run takes it: the Double the text reads back
// to; nothing when the typed text is not a number.
std::optional<double> FrameAngleValue(const std::string& typed, int k, int n);

// An animation over a parameter instead of a turn: frame k of n has the
// parameter at from + k * (to - from) / (n - 1), so that the first frame
// has it at `from` and the last at `to`, and the view as typed; or, with
// `turn` frames a turn, the view turned as a turntable of that many frames
// turns it in its frame k too.
struct TParameterSweep {
  int parameter = -1;  // by its place in kParameterDesigns; -1: a turntable
  double from = 0, to = 0;
  int turn = 0;  // 0: the view stays
};

// The parameter's text in frame k of n, formed in extended precision,
// stored as a Double and written as FrameAngle writes an angle.
std::string FrameValue(const TParameterSweep& sweep, int k, int n);
// That value as the frame's run takes it.
double FrameSweepValue(const TParameterSweep& sweep, int k, int n);

struct TTurntable {
  scene::TPanelTexts texts;  // as for one Start; Horizont. angle is frame 0's
  int frames = 36;
  TPictureShape shape;
  int threads = 0;  // 0: one a processor, as many as memory allows
  scene::TDrawOptions options = {};
  // The evaluated grid, shared by the calls that paint this turntable, so
  // that only the first evaluates; null: the call's own.
  std::shared_ptr<TGridCache> grids = nullptr;
  TParameterSweep sweep = {};
  // What the frames' consumer holds besides them (a video's encoder), to be
  // left free of the frames painted side by side.
  std::uint64_t consumerBytes = 0;
};

// Frame k's texts and options: the turntable's with the angle turned, or
// the swept parameter set (and the angle turned, when the sweep turns).
// Returns the text that changed, the parameter's for a sweep. Throws
// numeric::FloatFaultError when the angle does not fit a Double.
std::string FrameSetting(const TTurntable& turntable, int k, scene::TPanelTexts& texts,
                         scene::TDrawOptions& options);

// The frames painted side by side: one a thread asked for, at most one a
// frame, and no more than `memory` (less the consumer's bytes) and 48 MiB
// of renderers' lists allow; 0 when not even one fits in `memory`.
int SideBySide(const TTurntable& turntable, int frames, std::uint64_t memory);

// The frames go to an image::TFrameSink on the calling thread, in the order
// asked for; a sink's false stops the turntable (its result is then Cancelled).

// Called on the calling thread after each frame handed on with the number
// handed on so far; returning false cancels the frames not yet handed on.
using TTurntableProgress = std::function<bool(int finished, int frames)>;

struct TTurntableResult {
  enum class End { Painted, Failed, Cancelled };
  End end = End::Painted;
  // When failed: the lowest frame that ended in a message or fault, its
  // angle text (the parameter's value when swept), its outcome and its view
  // state at the end.
  int failedFrame = -1;
  std::string failedAngle;
  TRunOutcome outcome;
  render::TViewState state;
};

// Paints the frames `which` (in rising order; every frame when empty) and
// hands each to `sink` as soon as it and all before it are painted. A frame
// that ends in a message or fault ends the turntable: from then on no frame
// is handed on, and none after the lowest such frame is painted. Throws
// std::bad_alloc when the frames or the threads' buffers do not fit.
TTurntableResult RenderTurntable(const TTurntable& turntable, const image::TFrameSink& sink,
                                 const TTurntableProgress& progress = {},
                                 std::vector<int> which = {});

}  // namespace render
