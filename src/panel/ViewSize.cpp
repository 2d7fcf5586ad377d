// The view window following its size: the picture for a client area, and
// the panel's handlers that prepare the pictures and paint again once the
// size settles, and put the window in and out of full screen.

#include "panel/ViewSize.h"

#include <algorithm>
#include <cmath>

#include "panel/ControlPanel.h"
#include "panel/Draw3D.h"

namespace panel {

using graph3d::Draw3D;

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

std::vector<ui::TCommand> TControl_Panel::FullScreenCommands() {
  ui::TCommand enter{kFullScreen, "F11",
                     [](ui::TControl*) { Draw3D->SetFullScreen(!Draw3D->FullScreen()); }};
  enter.Checked = false;
  ui::TCommand leave{kLeaveFullScreen, "Escape",
                     [](ui::TControl*) { Draw3D->SetFullScreen(false); }};
  leave.InMenu = false;
  leave.Enabled = false;  // Escape is free for others outside full screen
  return {enter, leave};
}

void TControl_Panel::ViewResized() {
  // The last picture shows scaled over the whole window until the new one
  // arrives.
  Draw3D->FitClientArea();
  if (const ui::TCommand* enter = Draw3D->FindCommand(kFullScreen);
      enter && enter->Checked != Draw3D->FullScreen()) {
    Draw3D->SetCommandChecked(kFullScreen, Draw3D->FullScreen());
    Draw3D->SetCommandEnabled(kLeaveFullScreen, Draw3D->FullScreen());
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
  const ui::TBitmap& shown = Draw3D->Picture();
  if (size == (launched_.width ? launched_ : TPictureSize{shown.Width(), shown.Height()})) return;
  SetY2(this);  // y to follows the window's new shape
  if (launched_.width) return RunQuietly([] {});
  // Nothing painted yet: the white pictures take the new size.
  Draw3D->ShowPicture(NewPicture(size.width, size.height));
  Draw3D->Image->Repaint();
}

}  // namespace panel
