// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where `render --turntable` puts its frames: one animated GIF, or one
// picture file a frame named from a pattern (see FrameNames.h). The frames
// are written as they are painted and none is kept.

#include <functional>
#include <string>
#include <vector>

#include "image/Bitmap.h"
#include "image/FrameSink.h"
#include "imagefile/PictureEncoding.h"

namespace imagefile {

// What is wrong with -o for a turntable; empty when it names a .gif file
// (any case) or a frame pattern ending in a picture extension. The message
// names `animationEndings` as the files a turntable may be written to, and
// `framesOption` as the option that asked for frames.
std::string TurntableOutputProblem(const std::string& output,
                                   const std::string& animationEndings = ".gif",
                                   const std::string& framesOption = "--turntable");

// How many frames of `frames`, spread evenly around the turn, a GIF's
// palette is made from: a turntable shows the same colours all the way
// round, so a sample holds them.
inline constexpr int kPaletteFrames = 24;

// Why the frames are painted: to make the palette from, or to be written.
enum class TurntablePass { Palette, Frames };


// Paints the frames `which` (in rising order) and hands each to the sink
// in that order; false when they were not all handed on (a frame that
// failed, a cancel, or the sink's refusal).
using PaintFrames = std::function<bool(TurntablePass pass, const std::vector<int>& which,
                                        const image::TFrameSink& sink)>;

// Paints `frames` frames through `paint` and writes each as it comes,
// through the one safe replacement: a GIF, or a series of frame files all
// or none, frame k's PNG carrying texts[k] when there are texts. Nothing is
// put in place unless every frame was painted and written. Returns the
// writing's failure, or kNotPainted when the painting stopped, else empty.
inline constexpr const char* kNotPainted = "the frames were not all painted";
std::string WriteTurntable(const std::string& output, int frames, int framesPerSecond,
                           const PaintFrames& paint, const std::vector<PictureText>& texts = {});

}  // namespace imagefile
