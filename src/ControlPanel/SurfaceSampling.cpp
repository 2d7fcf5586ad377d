// Sampling the grid into facets, with their depth keys and intensities.

#include "ControlPanel/GridWalk.h"
#include "ControlPanel/SurfaceSteps.h"
#include "Graph3d_2005/geometry/Vector.h"

namespace panel {

using graph3d::TPoint3D;
using graph3d::TViewState;
using numeric::Extended;

namespace {

GridSteps Steps(const TViewState& state) {
  return {state.R1, state.R2, state.DR, state.S1, state.S2, state.DS};
}

// Squared distance from the eye, formed in extended precision and rounded
// once to Single.
float DepthKey(const TPoint3D& eye, const TPoint3D& p) {
  const Extended dx = static_cast<Extended>(eye.x) - p.x;
  const Extended dy = static_cast<Extended>(eye.y) - p.y;
  const Extended dz = static_cast<Extended>(eye.z) - p.z;
  return numeric::StoreSingle(dx * dx + dy * dy + dz * dz);
}

// The cell's intensity: the cosine between its normal and the light, or 0
// when the eye and the light lie on opposite sides of the cell.
float Intensity(const TViewState& state, const TFacet& f) {
  using namespace graph3d;
  const TPoint3D normal = Cross(VecSub(f.Corner[1], f.Corner[2]), VecSub(f.Corner[1], f.Corner[0]));
  const double c = CosAngle(VecSub(f.Corner[1], state.Eye), normal);
  const float shade = numeric::StoreSingle(CosAngle(normal, state.Light));
  return static_cast<Extended>(c) * shade >= 0 ? shade : 0.0f;
}

// Evaluates x, y and z at the state's R and S into `p`; false at a message,
// which the outcome keeps with the formula that met it.
bool EvaluateCorner(const TRunCodes& codes, const TViewState& state, TRunOutcome& run,
                    TPoint3D& p) {
  const graph3d::TVariables variables = state.Variables();
  double* const coordinates[] = {&p.x, &p.y, &p.z};
  for (run.formula = 0; run.formula < 3; ++run.formula) {
    const graph3d::TEvaluation result = graph3d::EvaluateFormula(codes[run.formula], variables);
    *coordinates[run.formula] = result.value;
    if (result.message != graph3d::TMessage::None) {
      run.message = result.message;
      return false;
    }
  }
  run.formula = -1;
  return true;
}

}  // namespace

namespace {

bool GridFits(const TViewState& state) {
  double r = 0, s = 0;
  try {
    return WalkGrid(Steps(state), r, s, [](std::int32_t i, std::int32_t j, int) {
      return i < kGridRows && j < kGridColumns;
    }).complete;
  } catch (const numeric::FloatFaultError&) {
    return true;  // the sampling itself meets the same fault at the same step
  }
}

// Why one parameter's walk would never end, if it is one of the two plain
// reasons: with equal ends the step is 0; a negative count over an
// ascending range steps away from the end.
graph3d::TMessage EndlessReason(double from, double to, std::int32_t count) {
  if (from == to && count != 0) return graph3d::TMessage::ZeroRange;
  if (count < 0 && to > from) return graph3d::TMessage::NegativeCount;
  return graph3d::TMessage::None;
}

}  // namespace

graph3d::TMessage GridProblem(const TViewState& state, std::int32_t SegmR, std::int32_t SegmS) {
  if (GridFits(state)) return graph3d::TMessage::None;
  for (const graph3d::TMessage reason : {EndlessReason(state.R1, state.R2, SegmR),
                                         EndlessReason(state.S1, state.S2, SegmS)})
    if (reason != graph3d::TMessage::None) return reason;
  return graph3d::TMessage::TooManySegments;
}

bool SampleGrid(const TRunCodes& codes, TViewState& state, TFacetGrid& facets,
                TRunOutcome& run) {
  const GridSize size =
      WalkGrid(Steps(state), state.R, state.S, [&](std::int32_t i, std::int32_t j, int k) {
        TFacet& f = facets[i][j];
        if (!EvaluateCorner(codes, state, run, f.Corner[k])) return false;
        if (k == 0) f.Depth = DepthKey(state.Eye, f.Corner[0]);
        if (k == 3) f.Shade[0] = Intensity(state, f);
        return true;
      });
  run.I = size.I;
  run.J = size.J;
  return size.complete;
}

}  // namespace panel
