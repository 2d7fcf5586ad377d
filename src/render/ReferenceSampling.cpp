// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ReferenceSampling.h"

#include <cstdint>
#include <limits>

#include "formula/Formula.h"
#include "render/GridWalk.h"

namespace render {

using geometry::TPoint3D;

namespace {

// Corner k of f at the current R and S: x, y and z in turn, then the depth
// key after corner 0 and the intensity after corner 3. False at a message,
// which `run` keeps with its formula; a fault is thrown.
bool ComputeCorner(const TRunCodes& codes, const TViewState& state, TFacet& f, int k,
                   TRunOutcome& run) {
  TPoint3D& p = f.Corner[k];
  double* coordinates[] = {&p.x, &p.y, &p.z};
  for (run.formula = 0; run.formula < 3; ++run.formula) {
    const auto e = formula::EvaluateFormula(codes[run.formula], state.Variables());
    *coordinates[run.formula] = e.value;
    if (e.message != formula::TMessage::None) {
      run.message = e.message;
      return false;
    }
  }
  run.formula = -1;
  if (k == 0) f.Depth = DepthKey(state.Eye, p);
  if (k == 3) f.Shade[0] = Intensity(state, f);
  return true;
}

}  // namespace

TReferenceSampling SampleOneByOne(const TRunCodes& codes, TViewState state, TFacetGrid& facets) {
  TReferenceSampling out;
  const GridSteps steps{state.R1, state.R2, state.DR, state.S1, state.S2, state.DS};
  std::int32_t lastRow = std::numeric_limits<std::int32_t>::max(), lastColumn = lastRow;
  try {
    double r, s;
    const GridSize size = WalkGrid(steps, r, s, [](auto...) { return true; });
    lastRow = size.I - 2;
    lastColumn = size.J - 2;
  } catch (const numeric::FloatFaultError&) {
  }
  try {
    const GridSize size =
        WalkGrid(steps, state.R, state.S, [&](std::int32_t i, std::int32_t j, int k) {
          TFacet& f = facets[i][j];
          if (k == 0) f.Missing = false;
          if (f.Missing) return true;
          if (i >= 1 && j >= 1 && i <= lastRow && j <= lastColumn)
            return ComputeCorner(codes, state, f, k, out.run);
          TRunOutcome unpainted;
          try {
            if (ComputeCorner(codes, state, f, k, unpainted)) return true;
          } catch (const numeric::FloatFaultError&) {
          }
          f.Missing = true;
          ++out.run.missingCells;
          return true;
        });
    out.run.I = size.I;
    out.run.J = size.J;
    out.completed = size.complete;
  } catch (const numeric::FloatFaultError& error) {
    out.fault = error.fault;
  }
  out.R = state.R;
  out.S = state.S;
  return out;
}

}  // namespace render
