// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's 37 controls, each written down once, in declaration and tab
// order: name, kind, caption or default text, position, size, font, and for
// a typed edit the command-line option that types into it, the name users
// know it by and its help. The panel's members and design table, the run's
// input fields and the command line's options are all generated from this
// one list; the kinds and fonts are names the panel gives meaning to.

#include <array>
#include <string>
#include <string_view>

// X(kind, name, text, left, top, width, height, font, option, shown, help): for an
// edit, `shown` is the name the user knows it by in messages.
#define TESSALINE_PANEL_CONTROLS(X)                                                            \
  X(Button, Start_Button, "Start", 252, 7, 39, 20, Panel, "", "", "")                          \
  X(StaticText, StaticText10, "Perspective", 85, 7, 76, 20, Label, "", "", "")                 \
  X(Edit, EditAlfa, "85", 124, 33, 39, 21, Panel, "--alfa", "Horizont. angle",                 \
    "horizontal view angle, degrees")                                                          \
  X(Edit, EditBeta, "25", 124, 59, 39, 21, Panel, "--beta", "Vertical angle",                  \
    "vertical view angle, degrees")                                                            \
  X(StaticText, StaticText14, "Scale", 279, 33, 39, 20, Label, "", "", "")                     \
  X(StaticText, StaticText15, "x =", 233, 59, 20, 20, Label, "", "", "")                       \
  X(StaticText, StaticText16, "y =", 233, 85, 21, 20, Label, "", "", "")                       \
  X(Edit, EditX1, "-7", 253, 59, 39, 21, Panel, "--x1", "x from", "view plane window: x from") \
  X(Edit, EditX2, "7", 298, 59, 40, 21, Panel, "--x2", "x to", "view plane window: x to")      \
  X(Edit, EditY1, "-7", 253, 85, 39, 21, Panel, "--y1", "y from", "view plane window: y from") \
  X(Edit, EditY2, "7", 298, 85, 40, 21, Panel, "", "y to", "")                                 \
  X(Button, Exit_Button, "Exit", 305, 7, 40, 20, Panel, "", "", "")                            \
  X(StaticText, StaticText1, "Param. Limits", 233, 111, 84, 20, Label, "", "", "")             \
  X(Edit, EditR1, "0", 253, 137, 39, 21, Panel, "--r1", "r from", "r from")                    \
  X(Edit, EditR2, "6.28", 298, 137, 40, 21, Panel, "--r2", "r to", "r to")                     \
  X(Edit, EditS1, "2.6", 253, 163, 39, 21, Panel, "--s1", "s from", "s from")                  \
  X(Edit, EditS2, "6.64", 298, 163, 40, 21, Panel, "--s2", "s to", "s to")                     \
  X(StaticText, StaticText2, "r=", 233, 137, 15, 20, Label, "", "", "")                        \
  X(StaticText, StaticText3, "s=", 233, 163, 18, 20, Label, "", "", "")                        \
  X(StaticText, StaticText4, "x(r,s)=", 13, 111, 39, 20, Label, "", "", "")                    \
  X(Edit, EditRovX, "sin(r)*(4+2*cos(s))", 59, 111, 158, 21, Panel, "--x", "x(r,s)",           \
    "formula x(r,s)")                                                                          \
  X(Edit, EditRovY, "cos(r)*(4+2*cos(s))", 59, 137, 158, 21, Panel, "--y", "y(r,s)",           \
    "formula y(r,s)")                                                                          \
  X(Edit, EditRovZ, "2*sin(s)", 59, 163, 158, 21, Panel, "--z", "z(r,s)", "formula z(r,s)")    \
  X(StaticText, StaticText5, "y(r,s)=", 13, 137, 40, 20, Label, "", "", "")                    \
  X(StaticText, StaticText6, "z(r,s)=", 13, 163, 39, 20, Label, "", "", "")                    \
  X(StaticText, StaticText7, "Horizont. angle", 13, 33, 93, 20, Label, "", "", "")             \
  X(StaticText, StaticText8, "Vertical angle", 13, 59, 86, 20, Label, "", "", "")              \
  X(StaticText, StaticText9, "Center Dist", 13, 85, 69, 20, Label, "", "", "")                 \
  X(Edit, EditD, "15", 124, 85, 39, 21, Panel, "--dist", "Center Dist",                        \
    "distance of the eye from the origin")                                                     \
  X(StaticText, StaticText11, "\xC2\xA9", 263, 200, 11, 15, Symbol, "", "", "")                \
  X(StaticText, StaticText12, "Tessaline", 270, 200, 74, 15, Credit, "", "", "")               \
  X(StaticText, StaticText13, "Light", 176, 8, 32, 20, Light, "", "", "")                      \
  X(Edit, EditAlfaLight, "60", 170, 34, 41, 21, Panel, "--alfa-light",                         \
    "Light horizont. angle", "horizontal light angle, degrees")                                \
  X(Edit, EditBetaLight, "30", 170, 60, 41, 21, Panel, "--beta-light",                         \
    "Light vertical angle", "vertical light angle, degrees")                                   \
  X(StaticText, StaticText17, "Segments.", 330, 113, 68, 20, Label, "", "", "")                \
  X(Edit, EditSegmR, "20", 348, 139, 40, 21, Panel, "--segm-r", "Segments in r",               \
    "segments in r")                                                                           \
  X(Edit, EditSegmS, "10", 348, 165, 40, 21, Panel, "--segm-s", "Segments in s",               \
    "segments in s")

namespace scene {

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

// The formula edits, x, y and z: a run's formula 0, 1 and 2.
inline constexpr field::Field kFormulaFields[] = {field::EditRovX, field::EditRovY,
                                                  field::EditRovZ};

// The text of every edit, indexed by field: what a Start run starts from.
using TPanelTexts = std::array<std::string, field::kCount>;

// What the list says of one edit.
struct TFieldDesign {
  std::string_view name;    // the control's
  std::string_view text;    // its default
  std::string_view option;  // the command line's, or empty
  std::string_view shown;   // in messages: "Center Dist", "x from", "z(r,s)"
  std::string_view help;
};

const TFieldDesign& FieldDesign(field::Field f);

// The name the panel shows the user for a field.
inline std::string_view FieldName(field::Field f) { return FieldDesign(f).shown; }

// The list's default texts.
TPanelTexts DefaultTexts();

}  // namespace scene
