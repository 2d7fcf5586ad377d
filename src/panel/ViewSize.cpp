// SPDX-License-Identifier: GPL-3.0-or-later
// The view window following its size: the picture for a client area, and
// the panel's handlers that prepare the pictures and paint again once the
// size settles, and put the window in and out of full screen.

#include "panel/ViewSize.h"

#include <algorithm>
#include <cmath>

#include "numeric/NumberRule.h"
#include "panel/ControlPanel.h"
#include "panel/Draw3D.h"
#include "scene/KeptWindow.h"

namespace panel {

using numeric::RoundTripText;
using render::NewPicture;
using render::kMaxPictureSize;
using render::kMinPictureSize;
using scene::KeptWindow;

namespace {
constexpr const char* kFullScreen = "Full screen";
constexpr const char* kLeaveFullScreen = "Leave full screen";

int DevicePixels(int pixels, double ratio) {
  const double device = std::round(pixels * (ratio > 0 ? ratio : 1.0));
  return static_cast<int>(std::clamp<double>(device, kMinPictureSize, kMaxPictureSize));
}
}  // namespace

TPictureSize ViewPictureSize(int clientWidth, int clientHeight, double pixelRatio) {
  return {DevicePixels(clientWidth, pixelRatio), DevicePixels(clientHeight, pixelRatio)};
}

TPictureSize TControl_Panel::ViewPicture() const {
  return ViewPictureSize(draw3D_->ClientWidth(), draw3D_->ClientHeight(), draw3D_->PixelRatio());
}

std::vector<forms::TCommand> TControl_Panel::FullScreenCommands() {
  forms::TCommand enter{kFullScreen, "F11",
                     [this](forms::TControl*) { draw3D_->SetFullScreen(!draw3D_->FullScreen()); }};
  enter.Checked = false;
  forms::TCommand leave{kLeaveFullScreen, "Escape",
                     [this](forms::TControl*) { draw3D_->SetFullScreen(false); }};
  leave.InMenu = false;
  leave.Enabled = false;  // Escape is free for others outside full screen
  return {enter, leave};
}

void TViewSizing::EnterFullScreen(const TWindowEdges& edges, TPictureSize painted) {
  if (!fullScreen_) fullScreen_ = TFullScreenWindow{edges, {}, painted};
}

std::optional<TWindowEdges> TViewSizing::Settled(bool fullScreen, TPictureSize size,
                                                 const TWindowEdges& edges) {
  const std::optional<TFullScreenWindow> full = fullScreen_;
  if (fullScreen) return std::nullopt;
  fullScreen_.reset();
  if (full && full->size == size && full->during == edges) return full->before;
  return std::nullopt;
}

void TViewSizing::Typed(bool fullScreen, const TWindowEdges& edges) {
  if (fullScreen && fullScreen_) fullScreen_->during = edges;
}

void TControl_Panel::ViewResized() {
  // The last picture shows scaled over the whole window until the new one
  // arrives.
  draw3D_->FitClientArea();
  if (const forms::TCommand* enter = draw3D_->FindCommand(kFullScreen);
      enter && enter->Checked != draw3D_->FullScreen()) {
    draw3D_->SetCommandChecked(kFullScreen, draw3D_->FullScreen());
    draw3D_->SetCommandEnabled(kLeaveFullScreen, draw3D_->FullScreen());
    const image::TBitmap& shown = draw3D_->Picture();
    if (draw3D_->FullScreen())
      sizing_.EnterFullScreen(WindowTexts(), sizing_.Painted({shown.Width(), shown.Height()}));
  }
  // Only the last of a quick series of changes paints.
  const unsigned resize = sizing_.Resized();
  Application().GetPresenter().PostLater(kResizeSettle,
                                         [this, resize, resizes = sizing_.Resizes()] {
                                           if (TViewSizing::Last(resizes, resize))
                                             Application().Dispatch([this] { ViewSettled(); });
                                         });
}

void TControl_Panel::ViewSettled() {
  const TPictureSize size = ViewPicture();
  const image::TBitmap& shown = draw3D_->Picture();
  const TPictureSize was = sizing_.Painted({shown.Width(), shown.Height()});
  if (size == was) return;
  // Leaving full screen gives the window back, unless it was changed there.
  const bool fullScreen = draw3D_->FullScreen();
  if (const std::optional<TWindowEdges> before = sizing_.Settled(fullScreen, size, WindowTexts()))
    SetWindowTexts(*before);
  else
    KeepWindow(was, size);
  sizing_.Typed(fullScreen, WindowTexts());
  if (sizing_.Launched().width) return RunQuietly([] {});
  // Nothing painted yet: the white pictures take the new size.
  draw3D_->ShowPicture(NewPicture(size.width, size.height));
  draw3D_->Image->Repaint();
}

void TControl_Panel::KeepWindow(TPictureSize was, TPictureSize size) {
  try {
    const auto x1 = numeric::ReadNumber(EditX1->Text()), x2 = numeric::ReadNumber(EditX2->Text()),
               y1 = numeric::ReadNumber(EditY1->Text());
    if (x1 && x2 && y1) {
      const geometry::TPlaneWindow window = KeptWindow(
          numeric::StoreDouble(*x1), numeric::StoreDouble(*x2), numeric::StoreDouble(*y1),
          was.width, was.height, size.width, size.height);
      RecordStep();  // what was typed before is a step of its own
      SetWindowTexts({RoundTripText(window.X1), RoundTripText(window.X2),
                      RoundTripText(window.Y1), RoundTripText(window.Y2)});
      history_.Amend({Texts(), options_.parameters});  // the new shape is no step of its own
      return;
    }
  } catch (const numeric::FloatFaultError&) {  // a window the rule cannot reshape
  }
  SetY2(this);  // y to follows the window's new shape
}

TWindowEdges TControl_Panel::WindowTexts() const {
  return {EditX1->Text(), EditX2->Text(), EditY1->Text(), EditY2->Text()};
}

void TControl_Panel::SetWindowTexts(const TWindowEdges& texts) {
  forms::TEdit* const edits[] = {EditX1, EditX2, EditY1, EditY2};
  for (int k = 0; k < 4; ++k) edits[k]->SetText(texts[k]);
}

}  // namespace panel
