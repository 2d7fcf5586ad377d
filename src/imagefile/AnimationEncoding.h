// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Encodes frames (24-bit pictures of one size) into an animated GIF as they
// come, keeping none: one palette for the whole animation, built by
// libimagequant from the colours of frames shown to it beforehand, each
// frame mapped to its nearest entries, and a loop that never ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/Bitmap.h"

namespace imagefile {

inline constexpr int kMinFramesPerSecond = 1;
inline constexpr int kMaxFramesPerSecond = 50;
inline constexpr int kDefaultFramesPerSecond = 20;

// The name ends in .gif, in any letter case: an animation is written there.
bool IsGifName(const std::string& name);

// Counts the colours of the frames it is shown, then makes the palette.
// Memory that cannot be had, here and in GifStream, throws std::bad_alloc.
class AnimationPalette {
 public:
  AnimationPalette();
  ~AnimationPalette();
  AnimationPalette(const AnimationPalette&) = delete;
  AnimationPalette& operator=(const AnimationPalette&) = delete;

  // Returns why the frame's colours cannot be counted, empty on success.
  std::string Add(const image::TBitmap& frame);

  // At most 256 colours, red, green, blue each; empty after `error` is set.
  std::vector<std::uint8_t> Make(std::string& error);

 private:
  struct Quantiser;
  std::unique_ptr<Quantiser> quantiser_;
};

// Where the GIF's bytes go: returns why they could not be written, empty on
// success.
using GifOutput = std::function<std::string(const std::uint8_t* bytes, std::size_t size)>;

// Writes one animation: the palette and the loop at once, then each frame
// as it is put. Frame k shows from round(100 k / fps) to round(100 (k + 1)
// / fps) hundredths of a second, so that the delays, which GIF counts in
// whole hundredths, add up to the frame rate.
class GifStream {
 public:
  // `palette` as AnimationPalette makes it.
  GifStream(GifOutput output, int width, int height, int framesPerSecond,
            const std::vector<std::uint8_t>& palette);
  ~GifStream();
  GifStream(const GifStream&) = delete;
  GifStream& operator=(const GifStream&) = delete;

  // Returns the failure's text, empty on success; after a failure nothing
  // more is written.
  std::string Put(const image::TBitmap& frame);
  // Ends the file; returns the failure's text, empty on success.
  std::string Close();

 private:
  struct Writer;
  std::unique_ptr<Writer> writer_;
};

}  // namespace imagefile
