#include "imagefile/TurntableFiles.h"

#include "imagefile/AnimationEncoding.h"
#include "imagefile/FrameNames.h"
#include "imagefile/PictureEncoding.h"
#include "imagefile/PictureFile.h"

namespace cli {

std::string TurntableOutputProblem(const std::string& output) {
  if (IsGifName(output)) return "";
  const std::optional<FrameNames> names = ReadFrameNames(output);
  if (!names)
    return "-o " + output + ": with --turntable the name must end in .gif or hold one frame " +
           "number field such as %03d";
  if (!FormatOfName(names->Name(0)))
    return "-o " + output + ": the frame names must end in one of " +
           std::string(kPictureExtensions);
  return "";
}

std::string WriteTurntable(const std::vector<ui::TBitmap>& frames, const std::string& output,
                           int framesPerSecond, const std::vector<PictureText>& texts) {
  if (IsGifName(output)) return WriteEncoded(EncodeAnimation(frames, framesPerSecond), output).error;
  const FrameNames names = *ReadFrameNames(output);
  std::vector<std::string> paths;
  for (std::size_t k = 0; k < frames.size(); ++k) paths.push_back(names.Name(static_cast<int>(k)));
  return WritePictures(frames, paths, texts).error;
}

}  // namespace cli
