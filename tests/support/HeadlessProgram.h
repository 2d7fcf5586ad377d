// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole program on the headless presentation: the panel, created as at
// start-up, and the view window it creates.

#include <chrono>

#include "panel/ControlPanel.h"
#include "panel/Draw3D.h"
#include "forms/HeadlessPresenter.h"

namespace testing_support {

struct HeadlessProgram {
  // With `threads`, the runs go to workers of their own and their results
  // wait for presenter.RunPosted or WaitForRuns.
  explicit HeadlessProgram(bool threads = false) {
    presenter.threads = threads;
    application.CreateForm(panel::Control_Panel);
  }

  panel::TControl_Panel& Panel() const { return *panel::Control_Panel; }
  panel::TDraw3D& View() const { return *panel::Draw3D; }

  // Presses Start.
  void Start() { Panel().Start_Button->Click(); }
  // Runs what the runs send to the window until none is in progress; false
  // when one still is after `limit`, which only catches a run that hangs.
  bool WaitForRuns(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    return presenter.RunPostedUntil([this] { return !Panel().Running() && !Panel().Saving(); },
                                    limit);
  }

  // Every pixel of a picture equals (red, green, blue).
  static bool AllPixels(const image::TBitmap& picture, int red, int green, int blue) {
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) {
        const std::uint8_t* p = picture.ScanLine(y) + 3 * x;
        if (p[0] != blue || p[1] != green || p[2] != red) return false;
      }
    return true;
  }

  forms::HeadlessPresenter presenter;
  forms::TApplication application{presenter};
};

}  // namespace testing_support
