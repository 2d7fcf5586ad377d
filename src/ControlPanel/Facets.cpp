#include "ControlPanel/Facets.h"

namespace panel {

constinit TFacetGrid Facets{};
constinit TFacet DrawList[kDrawListSize]{};

}  // namespace panel
