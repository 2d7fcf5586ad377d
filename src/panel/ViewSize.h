// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture that fills the view window: one picture pixel for each device
// pixel of its client area, so that a screen scaled by 2 shows it sharp.

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace panel {

struct TPictureSize {
  int width = 0, height = 0;
  bool operator==(const TPictureSize&) const = default;
};

// The picture for a client area of clientWidth x clientHeight pixels at
// `pixelRatio` device pixels a pixel, each side kept within the least and
// the largest picture the command line paints.
TPictureSize ViewPictureSize(int clientWidth, int clientHeight, double pixelRatio);

// How long the view window's size must stay put before the picture is
// painted again at it: a drag of the window's edge paints once, at its end.
inline constexpr std::chrono::milliseconds kResizeSettle{150};

// x from, x to, y from and y to as the edits hold them.
using TWindowEdges = std::array<std::string, 4>;

// The panel's view sizing: the picture size of the last run handed to the
// worker, which of a quick series of changes of size is the last, and the
// window of the view plane to give back on leaving full screen.
class TViewSizing {
 public:
  // The picture size of the last run handed on; none (0 x 0) before.
  TPictureSize Launched() const { return launched_; }
  void Launch(TPictureSize size) { launched_ = size; }
  // The size the picture on screen was painted for: the last run's, or
  // before any, `shown`'s.
  TPictureSize Painted(TPictureSize shown) const { return launched_.width ? launched_ : shown; }

  // A change of size: its number, and whether it is still the last.
  unsigned Resized() { return ++*resizes_; }
  std::weak_ptr<unsigned> Resizes() const { return resizes_; }
  static bool Last(const std::weak_ptr<unsigned>& resizes, unsigned resize) {
    const std::shared_ptr<unsigned> alive = resizes.lock();
    return alive && *alive == resize;
  }

  // Full screen was entered with the window `edges` on a picture painted
  // for `painted`; nothing when already noted.
  void EnterFullScreen(const TWindowEdges& edges, TPictureSize painted);
  // The size settled at `size`, in full screen or not, the window's edges
  // being `edges`: on leaving full screen at the size it was entered from
  // and with the window it was given there, the window it had before.
  std::optional<TWindowEdges> Settled(bool fullScreen, TPictureSize size,
                                      const TWindowEdges& edges);
  // The edges typed in after the size settled: in full screen, what
  // leaving it checks against.
  void Typed(bool fullScreen, const TWindowEdges& edges);

 private:
  TPictureSize launched_;
  // Counts the view window's changes of size, so that only the last one's
  // settling paints.
  std::shared_ptr<unsigned> resizes_ = std::make_shared<unsigned>(0);
  // While in full screen: the window's edges and picture size before it,
  // and the edges full screen gave it.
  struct TFullScreenWindow {
    TWindowEdges before, during;
    TPictureSize size;
  };
  std::optional<TFullScreenWindow> fullScreen_;
};

}  // namespace panel
