// SPDX-License-Identifier: GPL-3.0-or-later
#include "videofile/VideoTurntable.h"

#include <optional>
#include <vector>

#include "imagefile/ReplaceFile.h"
#include "videofile/VideoEncoding.h"

namespace videofile {

// Gives ReplaceFile a callback that paints the frames in order and feeds each to a VideoStream,
// opened at the first one because the size is known only then. A failed write makes `put` return
// false, and its text is returned to ReplaceFile. `painted` outlives the callback so that a stop
// in the painting comes back as exactly kNotPainted.
std::string WriteVideo(const std::string& output, int frames, int framesPerSecond,
                       const imagefile::PaintFrames& paint) {
  // A name without a video's ending is written as MP4.
  const VideoFormat format = VideoFormatOfName(output).value_or(VideoFormat::Mp4);
  std::vector<int> every;
  for (int k = 0; k < frames; ++k) every.push_back(k);
  std::string painted;  // the painting's own stop, told apart from the writing's failures
  const std::string failure = imagefile::ReplaceFile(output, [&](int fd) {
    std::optional<VideoStream> video;
    std::string written;
    const auto put = [&](int, const image::TBitmap& frame) {
      if (!video) video.emplace(fd, format, frame.Width(), frame.Height(), framesPerSecond);
      written = video->Put(frame);
      return written.empty();
    };
    if (!paint(imagefile::TurntablePass::Frames, every, put))
      painted = written.empty() ? imagefile::kNotPainted : written;
    else
      painted = video ? video->Close() : imagefile::kNotPainted;
    return painted;
  });
  return painted == imagefile::kNotPainted ? imagefile::kNotPainted : failure;
}

}  // namespace videofile
