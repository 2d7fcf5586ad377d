#pragma once
// Encodes frames (24-bit pictures of one size) into the bytes of an
// animated GIF, in memory: one palette for the whole animation, built from
// the frames' own colours by libimagequant, and a loop that never ends.

#include <string>
#include <vector>

#include "imagefile/PictureEncoding.h"
#include "image/Bitmap.h"

namespace cli {

inline constexpr int kMinFramesPerSecond = 1;
inline constexpr int kMaxFramesPerSecond = 50;
inline constexpr int kDefaultFramesPerSecond = 20;

// The name ends in .gif, in any letter case: an animation is written there.
bool IsGifName(const std::string& name);

// Frame k shows from round(100 k / fps) to round(100 (k + 1) / fps)
// hundredths of a second, so that the delays, which GIF counts in whole
// hundredths, add up to the frame rate. Never throws and never prints.
EncodedPicture EncodeAnimation(const std::vector<ui::TBitmap>& frames, int framesPerSecond);

}  // namespace cli
