// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/TurntableFiles.h"

#include <optional>

#include "imagefile/AnimationEncoding.h"
#include "imagefile/FrameNames.h"
#include "imagefile/PictureEncoding.h"
#include "imagefile/ReplaceFile.h"

namespace imagefile {
namespace {

std::vector<int> EveryFrame(int frames) {
  std::vector<int> which;
  for (int k = 0; k < frames; ++k) which.push_back(k);
  return which;
}

std::vector<int> PaletteSample(int frames) {
  if (frames <= kPaletteFrames) return EveryFrame(frames);
  std::vector<int> which;
  for (int i = 0; i < kPaletteFrames; ++i) which.push_back(i * frames / kPaletteFrames);
  return which;
}

// The sink's failure, or kNotPainted when the painting stopped on its own.
std::string Stopped(const std::string& failure) { return failure.empty() ? kNotPainted : failure; }

// The palette from a sample of the frames, then every frame mapped to it
// and written to `fd` as it is painted. When the sample stops at a failing
// frame, every frame is painted up to the lowest that fails, for the
// painter to report.
std::string WriteGif(int fd, int frames, int fps, const PaintFrames& paint) {
  std::string failure;
  AnimationPalette counter;
  std::optional<GifStream> gif;
  const auto count = [&](int, const image::TBitmap& frame) {
    failure = counter.Add(frame);
    return failure.empty();
  };
  if (!paint(TurntablePass::Palette, PaletteSample(frames), count)) {
    if (failure.empty()) paint(TurntablePass::Frames, EveryFrame(frames), [](int, const image::TBitmap&) {
      return true;
    });
    return Stopped(failure);
  }
  const std::vector<std::uint8_t> palette = counter.Make(failure);
  if (!failure.empty()) return failure;
  const auto put = [&](int, const image::TBitmap& frame) {
    if (!gif) {
      gif.emplace([fd](const std::uint8_t* bytes, std::size_t size) {
        return WriteAll(fd, bytes, size);
      }, frame.Width(), frame.Height(), fps, palette);
    }
    failure = gif->Put(frame);
    return failure.empty();
  };
  if (!paint(TurntablePass::Frames, EveryFrame(frames), put)) return Stopped(failure);
  return gif ? gif->Close() : kNotPainted;
}

// Each frame's file written as it is painted, all put in place at the end.
std::string WriteFrameFiles(const std::string& output, int frames, const PaintFrames& paint,
                            const std::vector<PictureText>& texts) {
  const FrameNames names = *ReadFrameNames(output);
  std::vector<std::string> paths;
  for (int k = 0; k < frames; ++k) paths.push_back(names.Name(k));
  FileSeries series(paths, TempFiles::UnnamedWherePossible);
  if (!series.Refused().empty()) return series.Refused();
  std::string failure;
  const auto write = [&](int k, const image::TBitmap& frame) {
    const std::size_t file = static_cast<std::size_t>(k);
    const auto text = file < texts.size() ? std::optional(texts[file]) : std::nullopt;
    failure = series.Write(file, [&](int fd) {
      const EncodedPicture encoded =
          EncodePicture(frame, FormatOfName(paths[file]).value_or(PictureFormat::Png), text);
      if (!encoded.error.empty()) return encoded.error;
      return WriteAll(fd, encoded.bytes.data(), encoded.bytes.size());
    });
    return failure.empty();
  };
  if (!paint(TurntablePass::Frames, EveryFrame(frames), write)) return Stopped(failure);
  return series.PutInPlace();
}

}  // namespace

std::string TurntableOutputProblem(const std::string& output, const std::string& animationEndings,
                                   const std::string& framesOption) {
  if (IsGifName(output)) return "";
  const std::optional<FrameNames> names = ReadFrameNames(output);
  if (!names)
    return "-o " + output + ": with " + framesOption + " the name must end in " + animationEndings +
           " or hold one frame number field such as %03d";
  if (!FormatOfName(names->Name(0)))
    return "-o " + output + ": the frame names must end in one of " +
           PictureEndings();
  return "";
}

std::string WriteTurntable(const std::string& output, int frames, int framesPerSecond,
                           const PaintFrames& paint, const std::vector<PictureText>& texts) {
  if (!IsGifName(output)) return WriteFrameFiles(output, frames, paint, texts);
  std::string painted;  // the painting's own stop, told apart from the writing's failures
  const std::string failure = ReplaceFile(output, [&](int fd) {
    painted = WriteGif(fd, frames, framesPerSecond, paint);
    return painted;
  });
  return painted == kNotPainted ? kNotPainted : failure;
}

}  // namespace imagefile
