#pragma once
// The panel's 37 controls, each written down once, in declaration and tab
// order: name, kind, caption or default text, position, size, font, and for
// a typed edit the command-line option that types into it and its help.
// The panel's members, its design table, the run's input fields and the
// command line's options are all generated from this one list.

#include <array>
#include <string>
#include <string_view>

#include "platform/Controls.h"

// X(kind, name, text, left, top, width, height, font, option, help)
#define TESSALINE_PANEL_CONTROLS(X)                                                            \
  X(Button, Start_Button, "Start", 252, 7, 39, 20, Panel, "", "")                              \
  X(StaticText, StaticText10, "Perspective", 85, 7, 76, 20, Label, "", "")                     \
  X(Edit, EditAlfa, "85", 124, 33, 39, 21, Panel, "--alfa", "horizontal view angle, degrees")  \
  X(Edit, EditBeta, "25", 124, 59, 39, 21, Panel, "--beta", "vertical view angle, degrees")    \
  X(StaticText, StaticText14, "Scale", 279, 33, 39, 20, Label, "", "")                         \
  X(StaticText, StaticText15, "x =", 233, 59, 20, 20, Label, "", "")                           \
  X(StaticText, StaticText16, "y =", 233, 85, 21, 20, Label, "", "")                           \
  X(Edit, EditX1, "-7", 253, 59, 39, 21, Panel, "--x1", "view plane window: x from")           \
  X(Edit, EditX2, "7", 298, 59, 40, 21, Panel, "--x2", "view plane window: x to")              \
  X(Edit, EditY1, "-7", 253, 85, 39, 21, Panel, "--y1", "view plane window: y from")           \
  X(Edit, EditY2, "7", 298, 85, 40, 21, Panel, "", "")                                         \
  X(Button, Exit_Button, "Exit", 305, 7, 40, 20, Panel, "", "")                                \
  X(StaticText, StaticText1, "Param. Limits", 233, 111, 84, 20, Label, "", "")                 \
  X(Edit, EditR1, "0", 253, 137, 39, 21, Panel, "--r1", "r from")                              \
  X(Edit, EditR2, "6.28", 298, 137, 40, 21, Panel, "--r2", "r to")                             \
  X(Edit, EditS1, "2.6", 253, 163, 39, 21, Panel, "--s1", "s from")                            \
  X(Edit, EditS2, "6.64", 298, 163, 40, 21, Panel, "--s2", "s to")                             \
  X(StaticText, StaticText2, "r=", 233, 137, 15, 20, Label, "", "")                            \
  X(StaticText, StaticText3, "s=", 233, 163, 18, 20, Label, "", "")                            \
  X(StaticText, StaticText4, "x(r,s)=", 13, 111, 39, 20, Label, "", "")                        \
  X(Edit, EditRovX, "sin(r)*(4+2*cos(s))", 59, 111, 158, 21, Panel, "--x", "formula x(r,s)")   \
  X(Edit, EditRovY, "cos(r)*(4+2*cos(s))", 59, 137, 158, 21, Panel, "--y", "formula y(r,s)")   \
  X(Edit, EditRovZ, "2*sin(s)", 59, 163, 158, 21, Panel, "--z", "formula z(r,s)")              \
  X(StaticText, StaticText5, "y(r,s)=", 13, 137, 40, 20, Label, "", "")                        \
  X(StaticText, StaticText6, "z(r,s)=", 13, 163, 39, 20, Label, "", "")                        \
  X(StaticText, StaticText7, "Horizont. angle", 13, 33, 93, 20, Label, "", "")                 \
  X(StaticText, StaticText8, "Vertical angle", 13, 59, 86, 20, Label, "", "")                  \
  X(StaticText, StaticText9, "Center Dist", 13, 85, 69, 20, Label, "", "")                     \
  X(Edit, EditD, "15", 124, 85, 39, 21, Panel, "--dist", "distance of the eye from the origin")\
  X(StaticText, StaticText11, "\xC2\xA9", 263, 200, 11, 15, Symbol, "", "")                    \
  X(StaticText, StaticText12, "Tessaline", 270, 200, 74, 15, Credit, "", "")                   \
  X(StaticText, StaticText13, "Light", 176, 8, 32, 20, Light, "", "")                          \
  X(Edit, EditAlfaLight, "60", 170, 34, 41, 21, Panel, "--alfa-light",                         \
    "horizontal light angle, degrees")                                                         \
  X(Edit, EditBetaLight, "30", 170, 60, 41, 21, Panel, "--beta-light",                         \
    "vertical light angle, degrees")                                                           \
  X(StaticText, StaticText17, "Segments.", 330, 113, 68, 20, Label, "", "")                    \
  X(Edit, EditSegmR, "20", 348, 139, 40, 21, Panel, "--segm-r", "segments in r")               \
  X(Edit, EditSegmS, "10", 348, 165, 40, 21, Panel, "--segm-s", "segments in s")

namespace panel {

enum class FontRole { Panel, Label, Symbol, Credit, Light };

struct ControlDesign {
  std::string_view name;
  ui::ControlKind kind;
  std::string_view text;  // caption or default text
  int left, top, width, height;
  FontRole font;
  std::string_view option;  // for a typed edit: the command line's option
  std::string_view help;
};

#define TESSALINE_DESIGN_ROW(kind, name, text, left, top, width, height, font, option, help) \
  {#name, ui::ControlKind::kind, text, left, top, width, height, FontRole::font, option, help},
inline constexpr ControlDesign kPanelDesign[] = {TESSALINE_PANEL_CONTROLS(TESSALINE_DESIGN_ROW)};
#undef TESSALINE_DESIGN_ROW
static_assert(std::size(kPanelDesign) == 37);

// The edits, by name: the fields a Start run reads, in tab order.
#define TESSALINE_FIELD_Edit(name) name,
#define TESSALINE_FIELD_Button(name)
#define TESSALINE_FIELD_StaticText(name)
#define TESSALINE_FIELD(kind, name, ...) TESSALINE_FIELD_##kind(name)
namespace field {
enum Field : int { TESSALINE_PANEL_CONTROLS(TESSALINE_FIELD) kCount };
}  // namespace field
#undef TESSALINE_FIELD
#undef TESSALINE_FIELD_Edit
#undef TESSALINE_FIELD_Button
#undef TESSALINE_FIELD_StaticText

// The text of every edit, indexed by field: what a Start run starts from.
using TPanelTexts = std::array<std::string, field::kCount>;

// The design of each field, by the same index.
const ControlDesign& FieldDesign(field::Field f);

// The name the panel shows the user for a field: "Center Dist", "x from",
// "Segments in r", "z(r,s)".
std::string_view FieldName(field::Field f);

// The design's default texts.
TPanelTexts DefaultTexts();

// The font of each role: DejaVu Sans, which stands in for the original
// Windows faces, with character heights in pixels. Its letters are wider, so
// the labels (15 in the original) take 11 and "Light" (13) takes 10, which
// keeps every caption inside its control.
ui::TFont DesignFont(FontRole role);

}  // namespace panel
