// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture that fills the view window: one picture pixel for each device
// pixel of its client area, so that a screen scaled by 2 shows it sharp.

#include <chrono>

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

}  // namespace panel
