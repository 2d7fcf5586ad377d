#pragma once
// The panel's design: its 37 controls with their kinds, defaults,
// positions, sizes and fonts, in declaration and tab order.

#include <array>
#include <string_view>

#include "platform/Controls.h"

namespace panel {

enum class FontRole { Panel, Label, Symbol, Credit, Light };

struct ControlDesign {
  std::string_view name;
  ui::ControlKind kind;
  std::string_view text;  // caption or default text
  int left, top, width, height;
  FontRole font;
};

using K = ui::ControlKind;
using F = FontRole;

inline constexpr std::array<ControlDesign, 37> kPanelDesign{{
    {"Start_Button", K::Button, "Start", 252, 7, 39, 20, F::Panel},
    {"StaticText10", K::StaticText, "Perspective", 85, 7, 76, 20, F::Label},
    {"EditAlfa", K::Edit, "85", 124, 33, 39, 21, F::Panel},
    {"EditBeta", K::Edit, "25", 124, 59, 39, 21, F::Panel},
    {"StaticText14", K::StaticText, "Scale", 279, 33, 39, 20, F::Label},
    {"StaticText15", K::StaticText, "x =", 233, 59, 20, 20, F::Label},
    {"StaticText16", K::StaticText, "y =", 233, 85, 21, 20, F::Label},
    {"EditX1", K::Edit, "-7", 253, 59, 39, 21, F::Panel},
    {"EditX2", K::Edit, "7", 298, 59, 40, 21, F::Panel},
    {"EditY1", K::Edit, "-7", 253, 85, 39, 21, F::Panel},
    {"EditY2", K::Edit, "7", 298, 85, 40, 21, F::Panel},
    {"Exit_Button", K::Button, "Exit", 305, 7, 40, 20, F::Panel},
    {"StaticText1", K::StaticText, "Param. Limits", 233, 111, 84, 20, F::Label},
    {"EditR1", K::Edit, "0", 253, 137, 39, 21, F::Panel},
    {"EditR2", K::Edit, "6.28", 298, 137, 40, 21, F::Panel},
    {"EditS1", K::Edit, "2.6", 253, 163, 39, 21, F::Panel},
    {"EditS2", K::Edit, "6.64", 298, 163, 40, 21, F::Panel},
    {"StaticText2", K::StaticText, "r=", 233, 137, 15, 20, F::Label},
    {"StaticText3", K::StaticText, "s=", 233, 163, 18, 20, F::Label},
    {"StaticText4", K::StaticText, "x(r,s)=", 13, 111, 39, 20, F::Label},
    {"EditRovX", K::Edit, "sin(r)*(4+2*cos(s))", 59, 111, 158, 21, F::Panel},
    {"EditRovY", K::Edit, "cos(r)*(4+2*cos(s))", 59, 137, 158, 21, F::Panel},
    {"EditRovZ", K::Edit, "2*sin(s)", 59, 163, 158, 21, F::Panel},
    {"StaticText5", K::StaticText, "y(r,s)=", 13, 137, 40, 20, F::Label},
    {"StaticText6", K::StaticText, "z(r,s)=", 13, 163, 39, 20, F::Label},
    {"StaticText7", K::StaticText, "Horizont. angle", 13, 33, 93, 20, F::Label},
    {"StaticText8", K::StaticText, "Vertical angle", 13, 59, 86, 20, F::Label},
    {"StaticText9", K::StaticText, "Center Dist", 13, 85, 69, 20, F::Label},
    {"EditD", K::Edit, "15", 124, 85, 39, 21, F::Panel},
    {"StaticText11", K::StaticText, "\xC2\xA9", 263, 200, 11, 15, F::Symbol},
    {"StaticText12", K::StaticText, "Tessaline", 270, 200, 74, 15, F::Credit},
    {"StaticText13", K::StaticText, "Light", 176, 8, 32, 20, F::Light},
    {"EditAlfaLight", K::Edit, "60", 170, 34, 41, 21, F::Panel},
    {"EditBetaLight", K::Edit, "30", 170, 60, 41, 21, F::Panel},
    {"StaticText17", K::StaticText, "Segments.", 330, 113, 68, 20, F::Label},
    {"EditSegmR", K::Edit, "20", 348, 139, 40, 21, F::Panel},
    {"EditSegmS", K::Edit, "10", 348, 165, 40, 21, F::Panel},
}};

// The font of each role: DejaVu Sans, which stands in for the original
// Windows faces, with character heights in pixels. Its letters are wider, so
// the labels (15 in the original) take 11 and "Light" (13) takes 10, which
// keeps every caption inside its control.
ui::TFont DesignFont(FontRole role);

}  // namespace panel
