// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a turntable's bounded memory fits the machine: checked before
// anything is painted.

#include <cstdint>
#include <string>

#include "render/Turntable.h"

namespace cli {

// The --size value that asks for a picture of width x height: "500" for a
// square, "800x600" otherwise.
std::string SizeText(int width, int height);

// The encoder a turntable's frames go to, when it holds more than the
// bound's spare bytes: a video's, named as "an MP4 video".
struct TurntableEncoder {
  std::uint64_t bytes = 0;
  std::string name;
};

// What is wrong with a turntable of `shape`, drawn with `options`, on a
// machine of `memory` bytes: the bound for one frame painted at a time,
// with the encoder's bytes, does not fit; empty when it does.
std::string TurntableMemoryProblem(render::TPictureShape shape, const scene::TDrawOptions& options,
                                   std::uint64_t memory, const TurntableEncoder& encoder = {});

}  // namespace cli
