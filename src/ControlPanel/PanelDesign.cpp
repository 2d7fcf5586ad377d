#include "ControlPanel/PanelDesign.h"

namespace panel {
namespace {

constexpr std::array<const ControlDesign*, field::kCount> kFieldDesigns = [] {
  std::array<const ControlDesign*, field::kCount> designs{};
  int next = 0;
  for (const ControlDesign& design : kPanelDesign)
    if (design.kind == ui::ControlKind::Edit) designs[next++] = &design;
  return designs;
}();

}  // namespace

const ControlDesign& FieldDesign(field::Field f) { return *kFieldDesigns[f]; }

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
