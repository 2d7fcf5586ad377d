// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/ViewKeys.h"

#include "panel/MouseView.h"

namespace panel {
namespace {

using Does = TViewKey::Does;
constexpr double kStep = 5, kFineStep = 1;  // degrees

// "=" is + without Shift on many keyboards.
constexpr TViewKey kViewKeys[] = {
    {"Left", Does::Turn, kStep, 0},           {"Right", Does::Turn, -kStep, 0},
    {"Up", Does::Turn, 0, -kStep},            {"Down", Does::Turn, 0, kStep},
    {"Shift+Left", Does::Turn, kFineStep, 0}, {"Shift+Right", Does::Turn, -kFineStep, 0},
    {"Shift+Up", Does::Turn, 0, -kFineStep},  {"Shift+Down", Does::Turn, 0, kFineStep},
    {"+", Does::Zoom, 0, 0, 1},               {"=", Does::Zoom, 0, 0, 1},
    {"-", Does::Zoom, 0, 0, -1},              {"Home", Does::Home},
};

}  // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
std::span<const TViewKey> ViewKeys() { return kViewKeys; }

std::optional<TViewTexts> KeyedView(const TViewKey& key, const TViewTexts& now,
                                    const TViewTexts& home) {
  TViewTexts after = now;
  switch (key.does) {
    // Left has alfa 5: dx is -10, and -(-10)/2 gives the 5 degrees back.
    case Does::Turn: {
      // A drag of dx pixels turns the horizontal angle by −dx/2 degrees, dy
      // the vertical one by dy/2.
      const std::optional<TAngleTexts> angles = DraggedAngles(
          now.alfa, now.beta, static_cast<int>(-2 * key.alfa), static_cast<int>(2 * key.beta));
      if (!angles) return std::nullopt;
      after.alfa = angles->alfa;
      after.beta = angles->beta;
      return after;
    }
    case Does::Zoom: {
      const std::optional<TWindowTexts> window =
          ZoomedWindow(now.x1, now.x2, now.y1, now.y2, key.notches);
      if (!window) return std::nullopt;
      // Only three edges are taken over; y2 keeps the text it had in `now`.
      after.x1 = window->x1;
      after.x2 = window->x2;
      after.y1 = window->y1;
      return after;
    }
    case Does::Home:
      after = home;
      // The view window may have another shape than when `home` was taken, so its y2 may no longer
      // fit; the current one stays.
      after.y2 = now.y2;
      return after;
  }
  // Each case above returns; this covers a value outside the enumeration.
  return std::nullopt;
}

}  // namespace panel
