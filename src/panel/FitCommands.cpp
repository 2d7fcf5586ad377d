// SPDX-License-Identifier: GPL-3.0-or-later
// Fit, from the view window's menu or its key F, and Fit new surfaces.

#include "panel/ControlPanel.h"
#include "panel/Draw3D.h"
#include "render/ViewFit.h"

namespace panel {

using render::FitView;
using render::GridSampled;
using render::TFitView;
using render::TRunOutcome;
using render::TypeFit;
using scene::TPanelTexts;
namespace field = scene::field;

namespace {

// What makes a Start's surface new: its formulas, ranges and segments.
std::vector<std::string> SurfaceTexts(const TPanelTexts& texts) {
  using namespace field;
  std::vector<std::string> surface;
  for (const Field f : {EditRovX, EditRovY, EditRovZ, EditR1, EditR2, EditS1, EditS2, EditSegmR,
                        EditSegmS})
    surface.push_back(texts[f]);
  return surface;
}

}  // namespace

void TControl_Panel::Fit(forms::TControl*) {
  if (!Running()) FitLastRun();
}

void TControl_Panel::FitLastRun() {
  if (!GridSampled(Run)) return;
  const TPictureSize picture = ViewPicture();
  const std::optional<TFitView> fit =
      FitView(renderer_.Facets(), Run.I, Run.J, Run.Alfa, Run.Beta, viewState_.Dist, picture.width,
              picture.height, render::FitRoomOf(options_));
  TPanelTexts texts = Texts();
  if (!fit || !TypeFit(*fit, picture.width, picture.height, texts)) return;
  for (int f = 0; f < field::kCount; ++f) edits_[f]->SetText(texts[f]);
  Start_Button->Click();  // the fitted texts are the next step
}

void TControl_Panel::SetFitNewSurfaces(bool on) {
  fitNew_ = on;
  draw3D_->SetCommandChecked(kFitNewSurfaces, on);
}

void TControl_Panel::FitNewSurface(const TPanelTexts& texts) {
  std::vector<std::string> surface = SurfaceTexts(texts);
  const bool changed = surface != lastSurface_;
  lastSurface_ = std::move(surface);
  if (fitNew_ && changed && Run.end == TRunOutcome::End::Painted) FitLastRun();
}

}  // namespace panel
