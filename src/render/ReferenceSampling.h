// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sampling in its plain form, to be read before SampleGrid: the three
// formulas at every corner, in the order the walk of R and S reaches it.
// SampleGrid evaluates each distinct grid point once, on several threads,
// and must leave exactly what this leaves; its tests compare the two.

#include <optional>

#include "numeric/FloatFault.h"
#include "render/Facets.h"
#include "render/StartRun.h"
#include "render/SurfaceSteps.h"
#include "render/ViewState.h"

namespace render {

// What the plain sampling left behind: whether the walk ended whole, the
// fault that ended it, the outcome's message, formula, rows, columns and
// missing cells, and R and S where it stopped.
struct TReferenceSampling {
  bool completed = false;
  std::optional<numeric::FloatFault> fault;
  TRunOutcome run;
  double R = 0, S = 0;
};

// Fills `facets` corner by corner: x, y and z in turn, then the depth key
// after corner 0 and the intensity after corner 3. A message or fault in a
// painted cell (rows 1 to I - 2, columns 1 to J - 2 of the grid the walk
// fills; every cell but row 0 and column 0 when the walk faults) stops it;
// in any other cell it leaves the cell missing and its remaining corners
// uncomputed.
TReferenceSampling SampleOneByOne(const TRunCodes& codes, TViewState state, TFacetGrid& facets);

}  // namespace render
