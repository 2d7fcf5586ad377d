#include "ControlPanel/Facets.h"

namespace panel {

TFacet Facets[kGridRows][kGridColumns];
TFacet DrawList[kDrawListSize];

}  // namespace panel
