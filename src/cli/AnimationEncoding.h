#pragma once
// Encodes frames (24-bit pictures of one size) into the bytes of an
// animated GIF, in memory: one palette for the whole animation, built from
// the frames' own colours by libimagequant, and a loop that never ends.

#include <vector>

#include "cli/PictureEncoding.h"
#include "platform/Bitmap.h"

namespace cli {

inline constexpr int kMinFramesPerSecond = 1;
inline constexpr int kMaxFramesPerSecond = 50;

// Frame k shows from round(100 k / fps) to round(100 (k + 1) / fps)
// hundredths of a second, so that the delays, which GIF counts in whole
// hundredths, add up to the frame rate. Never throws and never prints.
EncodedPicture EncodeAnimation(const std::vector<ui::TBitmap>& frames, int framesPerSecond);

}  // namespace cli
