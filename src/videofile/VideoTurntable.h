// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `render --turntable` and `--animate` into one video file.

#include <string>

#include "imagefile/TurntableFiles.h"

namespace videofile {

// Paints `frames` frames through `paint` and encodes each as it comes into
// the video `output` names (see VideoFormatOfName), through the safe
// replacement: nothing is put in place unless every frame was painted and
// written. Returns the writing's failure, or imagefile::kNotPainted when the
// painting stopped, else empty.
std::string WriteVideo(const std::string& output, int frames, int framesPerSecond,
                       const imagefile::PaintFrames& paint);

}  // namespace videofile
