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
  return ViewPictureSize(Draw3D->ClientWidth(), Draw3D->ClientHeight(), Draw3D->PixelRatio());
}

std::vector<forms::TCommand> TControl_Panel::FullScreenCommands() {
  forms::TCommand enter{kFullScreen, "F11",
                     [](forms::TControl*) { Draw3D->SetFullScreen(!Draw3D->FullScreen()); }};
  enter.Checked = false;
  forms::TCommand leave{kLeaveFullScreen, "Escape",
                     [](forms::TControl*) { Draw3D->SetFullScreen(false); }};
  leave.InMenu = false;
  leave.Enabled = false;  // Escape is free for others outside full screen
  return {enter, leave};
}

void TControl_Panel::ViewResized() {
  // The last picture shows scaled over the whole window until the new one
  // arrives.
  Draw3D->FitClientArea();
  if (const forms::TCommand* enter = Draw3D->FindCommand(kFullScreen);
      enter && enter->Checked != Draw3D->FullScreen()) {
    Draw3D->SetCommandChecked(kFullScreen, Draw3D->FullScreen());
    Draw3D->SetCommandEnabled(kLeaveFullScreen, Draw3D->FullScreen());
    if (Draw3D->FullScreen() && !fullScreenWindow_) {
      const image::TBitmap& shown = Draw3D->Picture();
      fullScreenWindow_ = TFullScreenWindow{
          WindowTexts(), {},
          launched_.width ? launched_ : TPictureSize{shown.Width(), shown.Height()}};
    }
  }
  // Only the last of a quick series of changes paints.
  const unsigned resize = ++*resizes_;
  Application().GetPresenter().PostLater(
      kResizeSettle, [this, resize, resizes = std::weak_ptr<unsigned>(resizes_)] {
        const std::shared_ptr<unsigned> alive = resizes.lock();
        if (alive && *alive == resize) Application().Dispatch([this] { ViewSettled(); });
      });
}

void TControl_Panel::ViewSettled() {
  const TPictureSize size = ViewPicture();
  const image::TBitmap& shown = Draw3D->Picture();
  const TPictureSize was =
      launched_.width ? launched_ : TPictureSize{shown.Width(), shown.Height()};
  if (size == was) return;
  // Leaving full screen gives the window back, unless it was changed there.
  const std::optional<TFullScreenWindow> full = fullScreenWindow_;
  if (!Draw3D->FullScreen()) fullScreenWindow_.reset();
  if (!Draw3D->FullScreen() && full && full->size == size && full->during == WindowTexts())
    SetWindowTexts(full->before);
  else
    KeepWindow(was, size);
  if (Draw3D->FullScreen() && fullScreenWindow_) fullScreenWindow_->during = WindowTexts();
  if (launched_.width) return RunQuietly([] {});
  // Nothing painted yet: the white pictures take the new size.
  Draw3D->ShowPicture(NewPicture(size.width, size.height));
  Draw3D->Image->Repaint();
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

std::array<std::string, 4> TControl_Panel::WindowTexts() const {
  return {EditX1->Text(), EditX2->Text(), EditY1->Text(), EditY2->Text()};
}

void TControl_Panel::SetWindowTexts(const std::array<std::string, 4>& texts) {
  forms::TEdit* const edits[] = {EditX1, EditX2, EditY1, EditY2};
  for (int k = 0; k < 4; ++k) edits[k]->SetText(texts[k]);
}

}  // namespace panel
