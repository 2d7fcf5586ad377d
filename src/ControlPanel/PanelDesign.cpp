/*
 * Derives lookups from the panel's design list: the design, shown name and default text of each
 * field, and the font of each role. A table built at compile time links field indexes to design
 * rows, and the default texts are read through it.
 */
#include "ControlPanel/PanelDesign.h"

namespace panel {
namespace {

// Keeps only the edits, in list order. The Field enum is generated from the same list with the
// same filter, so positions agree: Start_Button and StaticText10 are skipped and EditAlfa lands at
// index 0.
constexpr std::array<const ControlDesign*, field::kCount> kFieldDesigns = [] {
  std::array<const ControlDesign*, field::kCount> designs{};
  int next = 0;
  for (const ControlDesign& design : kPanelDesign)
    if (design.kind == ui::ControlKind::Edit) designs[next++] = &design;
  return designs;
}();

}  // namespace

const ControlDesign& FieldDesign(field::Field f) { return *kFieldDesigns[f]; }

std::string_view FieldName(field::Field f) {
  using namespace field;
  switch (f) {
    case EditAlfa: return "Horizont. angle";
    case EditBeta: return "Vertical angle";
    case EditX1: return "x from";
    case EditX2: return "x to";
    case EditY1: return "y from";
    case EditY2: return "y to";
    case EditR1: return "r from";
    case EditR2: return "r to";
    case EditS1: return "s from";
    case EditS2: return "s to";
    case EditRovX: return "x(r,s)";
    case EditRovY: return "y(r,s)";
    case EditRovZ: return "z(r,s)";
    case EditD: return "Center Dist";
    case EditAlfaLight: return "Light horizont. angle";
    case EditBetaLight: return "Light vertical angle";
    case EditSegmR: return "Segments in r";
    case EditSegmS: return "Segments in s";
    // Not a field but the count; like any value outside the enum, it yields the empty name.
    case kCount: break;
  }
  return "";
}

TPanelTexts DefaultTexts() {
  TPanelTexts texts;
  for (int f = 0; f < field::kCount; ++f)
    texts[f] = std::string(FieldDesign(static_cast<field::Field>(f)).text);
  return texts;
}

ui::TFont DesignFont(FontRole role) {
  switch (role) {
    case FontRole::Panel: return {"DejaVu Sans", 10};
    case FontRole::Label: return {"DejaVu Sans", 11};
    case FontRole::Symbol: return {"DejaVu Sans", 9};  // the copyright sign, in Unicode
    case FontRole::Credit: return {"DejaVu Sans", 9};
    case FontRole::Light: return {"DejaVu Sans", 10};
  }
  return {"DejaVu Sans", 10};
}

}  // namespace panel
