// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Fields.h"

namespace scene {
namespace {

// Only edits produce a row, each with its own trailing comma; buttons and static texts expand to
// nothing, so row numbers match field::Field: EditAlfa is row 0 although two controls precede it.
#define TESSALINE_ROW_Edit(name, text, option, shown, help) {#name, text, option, shown, help},
#define TESSALINE_ROW_Button(...)
#define TESSALINE_ROW_StaticText(...)
#define TESSALINE_ROW(kind, name, text, left, top, width, height, font, option, shown, help) \
  TESSALINE_ROW_##kind(name, text, option, shown, help)
constexpr TFieldDesign kFields[] = {TESSALINE_PANEL_CONTROLS(TESSALINE_ROW)};
#undef TESSALINE_ROW
#undef TESSALINE_ROW_Edit
#undef TESSALINE_ROW_Button
#undef TESSALINE_ROW_StaticText
static_assert(std::size(kFields) == field::kCount);

}  // namespace

// f must be below field::kCount, which has no row; the reference stays valid for the whole run.
const TFieldDesign& FieldDesign(field::Field f) { return kFields[f]; }

TPanelTexts DefaultTexts() {
  TPanelTexts texts;
  for (int f = 0; f < field::kCount; ++f) texts[f] = std::string(kFields[f].text);
  return texts;
}

}  // namespace scene
