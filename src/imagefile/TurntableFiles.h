#pragma once
// Where `render --turntable` puts its frames: one animated GIF, or one
// picture file a frame named from a pattern (see FrameNames.h).

#include <string>
#include <vector>

#include "image/Bitmap.h"
#include "imagefile/PictureEncoding.h"

namespace cli {

// What is wrong with -o for a turntable; empty when it names a .gif file
// (any case) or a frame pattern ending in a picture extension.
std::string TurntableOutputProblem(const std::string& output);

// Writes every frame through the one safe replacement, a series of frame
// files all or none, frame k's PNG carrying texts[k] when there are texts;
// returns the failure's text, empty when all are written.
std::string WriteTurntable(const std::vector<ui::TBitmap>& frames, const std::string& output,
                           int framesPerSecond, const std::vector<PictureText>& texts = {});

}  // namespace cli
