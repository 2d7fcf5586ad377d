// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's design table: every control of the list in scene/Fields.h
// with its kind, caption or default text, position, size and font.

#include <string_view>

#include "forms/Controls.h"
#include "scene/Fields.h"

namespace panel {

enum class FontRole { Panel, Label, Symbol, Credit, Light };

struct ControlDesign {
  std::string_view name;
  forms::ControlKind kind;
  std::string_view text;  // caption or default text
  int left, top, width, height;
  FontRole font;
};

#define TESSALINE_DESIGN_ROW(kind, name, text, left, top, width, height, font, ...) \
  {#name, forms::ControlKind::kind, text, left, top, width, height, FontRole::font},
inline constexpr ControlDesign kPanelDesign[] = {TESSALINE_PANEL_CONTROLS(TESSALINE_DESIGN_ROW)};
#undef TESSALINE_DESIGN_ROW
static_assert(std::size(kPanelDesign) == 37);

// The font of each role: DejaVu Sans, which stands in for the original
// Windows faces, with character heights in pixels. Its letters are wider, so
// the labels (15 in the original) take 11 and "Light" (13) takes 10, which
// keeps every caption inside its control.
forms::TFont DesignFont(FontRole role);

}  // namespace panel
