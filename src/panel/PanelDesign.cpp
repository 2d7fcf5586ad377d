// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/PanelDesign.h"

namespace panel {

// Maps each font role in the design table to a DejaVu Sans face and its character height; a value
// outside the enumeration falls back to 10.
forms::TFont DesignFont(FontRole role) {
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
