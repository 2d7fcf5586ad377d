// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The gallery: classic surfaces, each with its formulas, ranges, segments
// and a view that shows it well. The view window's menu and the command
// line (`tessaline presets`, `render --preset`) both read this one table.

#include <span>
#include <string_view>

#include "scene/Fields.h"

namespace scene {

struct TPreset {
  std::string_view name;         // one word, as the command line takes it
  std::string_view description;  // a few words for lists and menus
  std::string_view x, y, z;      // the formulas
  std::string_view r1, r2, s1, s2, segmR, segmS;
  std::string_view alfa, beta, dist;
  std::string_view x1, x2, y1;  // the window; y to follows from them
  std::string_view alfaLight = "60", betaLight = "30";
};

std::span<const TPreset> Presets();

// The preset of that name, or null.
const TPreset* FindPreset(std::string_view name);

// The preset's text for every edit but y to, which its caller recomputes
// from x from, x to and y from as leaving those edits does.
TPanelTexts PresetTexts(const TPreset& preset);

}  // namespace scene
