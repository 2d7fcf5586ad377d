// SPDX-License-Identifier: GPL-3.0-or-later
// Animate…: the panel's settings over a parameter's range, saved as a GIF
// or a video on the saves' worker as Save turntable saves its frames.

#include "imagefile/AnimationEncoding.h"
#include "numeric/NumberRule.h"
#include "panel/ControlPanel.h"
#include "panel/Draw3D.h"
#include "terminal/ShownText.h"
#include "videofile/VideoEncoding.h"

namespace panel {

using render::TPictureShape;
using render::TTurntable;
using scene::kParameterDesigns;

namespace {

// An end of the range as a Double, or nothing when it is no number.
std::optional<double> RangeEnd(const std::string& text) {
  try {
    const std::optional<numeric::Extended> value = numeric::ReadNumber(text);
    if (!value) return std::nullopt;
    return numeric::StoreDouble(*value);
  } catch (const numeric::FloatFaultError&) {
    return std::nullopt;
  }
}

}  // namespace

void TControl_Panel::Animate(forms::TControl*) {
  forms::AnimationAsk proposed = lastAnimation_;
  // The range proposed is the parameter's slider's.
  proposed.from = options_.parameters.from[proposed.parameter];
  proposed.to = options_.parameters.to[proposed.parameter];
  const std::optional<forms::AnimationAsk> asked =
      Application().GetPresenter().AskAnimation(*draw3D_, proposed);
  if (!asked) return;
  lastAnimation_ = *asked;
  const int p = asked->parameter;
  const std::string letter(1, kParameterDesigns[p].letter);
  const bool video = videofile::VideoFormatOfName(asked->path).has_value();
  const TPictureSize size = ViewPicture();
  const std::optional<double> from = RangeEnd(asked->from), to = RangeEnd(asked->to);
  std::string problem;
  if (!video && !imagefile::IsGifName(asked->path))
    problem = "cannot save the animation as " + terminal::Shown(asked->path) +
              ": the name must end in .gif, " + videofile::VideoEndings();
  else if (!from || !to)
    problem = "cannot animate " + letter + " from \"" + terminal::Shown(asked->from) + "\" to \"" +
              terminal::Shown(asked->to) + "\": both must be numbers";
  else if (asked->frames < asked->minFrames || asked->frames > asked->maxFrames)
    problem = "an animation has " + std::to_string(asked->minFrames) + " to " +
              std::to_string(asked->maxFrames) + " frames, not " + std::to_string(asked->frames);
  else if (video)
    problem = videofile::VideoSizeProblem(size.width, size.height);
  if (!problem.empty()) return Application().ShowError(problem);
  const TPictureShape shape{size.width, size.height, 1};
  if (!FramesFit(shape, "the animation", asked->path)) return;
  SetY2(this);  // as leaving x from, x to or y from would before Start
  EndSaving();
  saving_ = Application().GetPresenter().ShowProgress(
      *draw3D_, "Saving animation", asked->frames + (video ? 0 : 1), [this] { EndSaving(); });
  TTurntable frames{Texts(), asked->frames, shape, 0, options_};
  frames.sweep = {p, *from, *to};
  saves_.Start([this, frames, path = asked->path](const TRunContext& run) {
    SaveFramesRun(run, frames, path);
  });
}

}  // namespace panel
