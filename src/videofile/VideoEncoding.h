// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Encodes frames (24-bit pictures of one size) into a video as they come,
// keeping none but the encoder's own look-ahead: H.264 in MP4 or VP9 in
// WebM, 4:2:0 in BT.601 limited range, which every player shows. The
// encoders run on one thread and in bit-exact mode, so that the same frames
// make the same file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "image/Bitmap.h"

namespace videofile {

enum class VideoFormat { Mp4, WebM };

// A turntable's frame rate when --fps is not given, the usual film rate.
inline constexpr int kDefaultVideoFramesPerSecond = 24;

// The format a name's ending (any case) asks for, if it is a video's.
std::optional<VideoFormat> VideoFormatOfName(const std::string& name);

// ".mp4 or .webm", for the messages.
std::string VideoEndings();

// The most the encoder of a width x height video holds besides the frame
// handed to it: FFmpeg's libraries as they are mapped, and the frames of
// its look-ahead and references with their scratch planes. Measured with
// whole runs at 250 to 1500 px (H.264 35 MB and 70 to 80 bytes a pixel;
// VP9 48 MB and 115 to 130 bytes a pixel, its look-ahead being 25 frames),
// and stated with room above that.
std::uint64_t VideoEncoderBytes(VideoFormat format, int width, int height);

// 4:2:0 halves the colour planes, so both sides must be even: the problem
// with a width x height video, empty when there is none.
std::string VideoSizeProblem(int width, int height);

// Writes one video to the open descriptor `fd` (seekable for MP4, whose
// index is written last).
class VideoStream {
 public:
  VideoStream(int fd, VideoFormat format, int width, int height, int framesPerSecond);
  ~VideoStream();
  VideoStream(const VideoStream&) = delete;
  VideoStream& operator=(const VideoStream&) = delete;

  // Returns the failure's text, empty on success; after a failure nothing
  // more is written.
  std::string Put(const image::TBitmap& frame);
  // Flushes the encoder and ends the file; the failure's text, empty on
  // success.
  std::string Close();

 private:
  struct Writer;
  std::unique_ptr<Writer> writer_;
};

}  // namespace videofile
