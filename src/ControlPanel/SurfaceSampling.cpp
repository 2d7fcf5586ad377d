// The first half of the Start command: window, view and light, the steps,
// the three formulas, and the sampling of the grid into facets with their
// depth keys and intensities.

#include "ControlPanel/Facets.h"
#include "ControlPanel/GridWalk.h"
#include "ControlPanel/StartRun.h"

namespace panel {

using graph3d::TDraw3D;
using graph3d::TPoint3D;
using numeric::Extended;

namespace {

// Shown when the grid would outgrow Facets, or the sampling would never end.
constexpr const char* kTooManySegments = "Příliš mnoho segmentů";

GridSteps Steps(const TDraw3D& view) {
  return {view.R1, view.R2, view.DR, view.S1, view.S2, view.DS};
}

// Runs the walk on copies of R and S, evaluating nothing, and tells whether
// the grid it fills fits Facets.
bool GridFits(const TDraw3D& view) {
  double r = 0, s = 0;
  try {
    return WalkGrid(Steps(view), r, s, [](std::int32_t i, std::int32_t j, int) {
      return i < kGridRows && j < kGridColumns;
    }).complete;
  } catch (const numeric::FloatFaultError&) {
    return true;  // the sampling itself meets the same fault at the same step
  }
}

bool Compile(TDraw3D& view, const std::string& formula, graph3d::TPostfixCode& code,
             std::string& msg) {
  view.CompileExpression(formula, msg, code);
  return msg.empty();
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
float Intensity(TDraw3D& view, const TFacet& f) {
  TPoint3D v1, v2, normal, toEye;
  view.VecSub(f.Corner[1], f.Corner[2], v1);
  view.VecSub(f.Corner[1], f.Corner[0], v2);
  view.Cross(v1, v2, normal);
  view.VecSub(f.Corner[1], view.Eye, toEye);
  const double c = view.CosAngle(toEye, normal);
  const float shade = numeric::StoreSingle(view.CosAngle(normal, view.Light));
  return static_cast<Extended>(c) * shade >= 0 ? shade : 0.0f;
}

// Evaluates x, y and z at the current R and S into `p`; false at a message.
bool EvaluateCorner(TDraw3D& view, StartRun& run, TPoint3D& p) {
  p.x = view.EvaluateCode(run.CodeX, run.Msg);
  if (!run.Msg.empty()) return false;
  p.y = view.EvaluateCode(run.CodeY, run.Msg);
  if (!run.Msg.empty()) return false;
  p.z = view.EvaluateCode(run.CodeZ, run.Msg);
  return run.Msg.empty();
}

// Fills Facets; false when an evaluation reported a message.
bool SampleGrid(TDraw3D& view, StartRun& run) {
  const GridSize size =
      WalkGrid(Steps(view), view.R, view.S, [&](std::int32_t i, std::int32_t j, int k) {
        TFacet& f = Facets[i][j];
        if (!EvaluateCorner(view, run, f.Corner[k])) return false;
        if (k == 0) f.Depth = DepthKey(view.Eye, f.Corner[0]);
        if (k == 3) f.Shade[0] = Intensity(view, f);
        return true;
      });
  run.I = size.I;
  run.J = size.J;
  return size.complete;
}

}  // namespace

void RunSurface(TDraw3D& view, StartRun& run) {
  view.SetWindow(view.X1, view.X2, view.Y1, view.Y2);
  view.SetView(view.Eye, run.Alfa, run.Beta, view.Dist);
  view.SetLight(view.Light, view.AlfaLight, view.BetaLight);
  view.DR = numeric::StoreDouble(
      numeric::Divide(static_cast<Extended>(view.R2) - view.R1, run.SegmR));
  view.DS = numeric::StoreDouble(
      numeric::Divide(static_cast<Extended>(view.S2) - view.S1, run.SegmS));

  if (!Compile(view, run.RovX, run.CodeX, run.Msg) || !Compile(view, run.RovY, run.CodeY, run.Msg) ||
      !Compile(view, run.RovZ, run.CodeZ, run.Msg)) {
    view.Application().ShowError(run.Msg);
    return;
  }
  if (!GridFits(view)) {
    run.Msg = kTooManySegments;
    view.Application().ShowError(run.Msg);
    return;
  }
  if (!SampleGrid(view, run)) {
    view.Application().ShowError(run.Msg);
    return;
  }
  PaintSurface(view, run);
}

}  // namespace panel
