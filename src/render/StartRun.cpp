// SPDX-License-Identifier: GPL-3.0-or-later
// The Start command in its order after ReadControls: take the values, show
// and clear the picture, set up the view, take the compiled formulas, check
// the grid, sample and paint.

#include "render/StartRun.h"

#include <cmath>

#include "scene/Fields.h"
#include "render/GridCache.h"
#include "render/RunFrame.h"
#include "render/SurfaceSteps.h"
#include "render/TypedRange.h"
#include "raster/PictureRows.h"
#include "raster/Raster.h"
#include "numeric/Checked.h"

namespace render {

namespace field = scene::field;
using threads::TWorkers;

using formula::TMessage;
using numeric::Extended;

namespace {

// Copies the values ReadControls read into the view state and the run's
// own figures.
void TakeValues(const scene::TSceneValues& values, TViewState& state, TRunOutcome& run) {
  state = ReadView(values);
  run.SegmR = values.SegmR;
  run.SegmS = values.SegmS;
  run.Alfa = values.Alfa;
  run.Beta = values.Beta;
}

// Window, view, light and the steps in r and s. The window divides by its
// widths, x first, and each step by its count; the view and the light do
// not fault on the values read.
// With the light following the view, its angles are taken from the view's
// (each first brought within a turn).
void SetUp(TViewState& state, TRunOutcome& run, const image::TBitmap& picture,
           bool lightFollowsView) {
  run.faultField = state.X2 == state.X1 ? field::EditX2 : field::EditY2;
  geometry::SetWindow(state, state.X1, state.X2, state.Y1, state.Y2, picture.Width(),
                     picture.Height());
  run.faultField.reset();
  geometry::SetView(state, run.Alfa, run.Beta, state.Dist);
  const auto turn = [](double degrees) { return std::fmod(degrees, 360.0); };
  if (lightFollowsView)
    state.Light = geometry::SetLight(turn(run.Alfa) + turn(state.AlfaLight),
                                    turn(run.Beta) + turn(state.BetaLight));
  else
    state.Light = geometry::SetLight(state.AlfaLight, state.BetaLight);
  run.faultField = field::EditSegmR;
  state.DR = numeric::StoreDouble(
      numeric::Divide(static_cast<Extended>(state.R2) - state.R1, run.SegmR));
  run.faultField = field::EditSegmS;
  state.DS = numeric::StoreDouble(
      numeric::Divide(static_cast<Extended>(state.S2) - state.S1, run.SegmS));
  run.faultField.reset();
}

// The formulas as compiled before the run; false at the first message.
bool Compiled(const TCompiledFormulas& formulas, TRunOutcome& run) {
  if (formulas.failed < 0) return true;
  run.formula = formulas.failed;
  run.message = formulas.message;
  run.compiledText = formulas.texts[formulas.failed];
  run.compileStop = formulas.stop;
  return false;
}

// Ends the run at a message, unless a fault ended it already.
bool Stop(TRunOutcome& run, TMessage message) {
  if (run.end == TRunOutcome::End::Fault) return false;
  run.end = TRunOutcome::End::Message;
  if (message != TMessage::None) run.message = message;
  return false;
}

// A grid refused: its message, and the edit that makes it so.
bool Refuse(TRunOutcome& run, const TGridCheck& grid) {
  run.gridMessage = grid.problem;
  run.gridField = grid.about;
  return Stop(run, TMessage::None);
}

// The grid the walk of R and S fills, as the system samples it; false
// when it ended the run.
bool SampleWalkedGrid(const TCompiledFormulas& formulas, TViewState& state,
                      const TRunBuffers& buffers, threads::TWorkers& workers, TGridCache& grids,
                      const std::atomic<bool>* stop, const scene::TDrawOptions& options,
                      TRunOutcome& run) {
  run.stage = TRunStage::Sizing;
  const TGridCheck grid = CheckGrid(state, run.SegmR, run.SegmS);
  if (grid.problem != TGridMessage::None) return Refuse(run, grid);

  run.stage = TRunStage::Sampling;
  {
    const std::shared_ptr<const TCornerValues> values =
        grids.Values(GridKey(formulas.texts, state, run.SegmR, run.SegmS), formulas.codes, state,
                     grid.corners, workers, stop);
    if (!values) return false;  // stopped while evaluating
    if (!SampleGrid(*values, state, buffers.facets, run, workers, options.holes))
      return Stop(run, TMessage::None);
  }  // values the cache does not keep are let go before the painting
  return true;
}

// The grid of exactly the typed segments; false when it ended the run.
bool SampleExactRange(const TCompiledFormulas& formulas, TViewState& state,
                      const TRunBuffers& buffers, TGridCache& grids, const std::atomic<bool>* stop,
                      const scene::TDrawOptions& options, TRunOutcome& run) {
  run.stage = TRunStage::Sizing;
  if (const TGridCheck grid = TypedRangeProblem(state, run.SegmR, run.SegmS);
      grid.problem != TGridMessage::None)
    return Refuse(run, grid);
  run.stage = TRunStage::Sampling;
  const std::shared_ptr<const TTypedPoints> points =
      grids.TypedPoints(GridKey(formulas.texts, state, run.SegmR, run.SegmS), formulas.codes, state,
                        run.SegmR, run.SegmS, stop);
  if (!points) return false;  // stopped while evaluating
  return SampleTypedRange(*points, state, run.SegmR, run.SegmS, buffers.facets, run,
                          options.holes) ||
         Stop(run, TMessage::None);
}

// The steps after ReadControls in order; false when one ended the run with
// a message.
bool Steps(const scene::TSceneValues& values, const TCompiledFormulas& formulas, TViewState& state,
           const TRunBuffers& buffers, TRunPresentation& presentation, threads::TWorkers& workers,
           TGridCache& grids, const std::atomic<bool>* stop, const scene::TDrawOptions& options,
           TRunOutcome& run) {
  run.stage = TRunStage::Reading;
  TakeValues(values, state, run);
  presentation.Show();
  raster::ClearPicture(buffers.picture, {255, 255, 230},
                        raster::RowSpread(workers, buffers.picture.Stride()));

  if (StopAsked(stop)) return false;
  run.stage = TRunStage::SettingUp;
  SetUp(state, run, buffers.picture, options.lightFollowsView);
  state.SoftLight = options.light == scene::TDrawOptions::Light::Soft;

  run.stage = TRunStage::Compiling;
  if (!Compiled(formulas, run)) return Stop(run, TMessage::None);

  if (options.exactRange
          ? !SampleExactRange(formulas, state, buffers, grids, stop, options, run)
          : !SampleWalkedGrid(formulas, state, buffers, workers, grids, stop, options, run))
    return false;

  if (StopAsked(stop)) return false;
  run.stage = TRunStage::Painting;
  PaintSurface(state, buffers, run, presentation, workers, stop, options);
  if (run.end == TRunOutcome::End::Fault) return false;
  // The box, axes and colour bar over the painted surface; without the
  // font their text is left out, which the command line warns of.
  if (DrawsFrame(options) && !StopAsked(stop)) {
    PaintFrame(RunFrame(state, buffers.facets, run.I, run.J, options, buffers.picture.Width(),
                        buffers.picture.Height()),
               buffers.picture, options.exactHiding ? buffers.depth : nullptr);
    presentation.Repaint(buffers.picture, true);
  }
  run.stage = TRunStage::Done;
  return true;
}

}  // namespace

std::string_view GridMessageText(TGridMessage message) {
  switch (message) {
    case TGridMessage::None: return "";
    case TGridMessage::TooManySegments: return "Příliš mnoho segmentů";
    case TGridMessage::ZeroRange: return "Nulový rozsah parametru";
    case TGridMessage::NegativeCount: return "Záporný počet segmentů";
  }
  return "";
}

std::optional<scene::field::Field> TRunOutcome::Concerns() const {
  if (end == End::Painted) return std::nullopt;
  if (notANumber) return notANumber->field;
  if (faultField) return faultField;
  if (formula >= 0 && formula < 3) return scene::kFormulaFields[formula];
  if (end == End::Message) return gridField;
  return std::nullopt;
}

std::string TRunOutcome::Text() const {
  switch (end) {
    case End::Painted: return "";
    case End::Message:
      return std::string(gridMessage != TGridMessage::None ? GridMessageText(gridMessage)
                                                            : formula::MessageText(message));
    case End::Fault: return std::string(numeric::FaultText(fault));
  }
  return "";
}

TViewState ReadView(const scene::TSceneValues& values) {
  TViewState state;
  state.X1 = values.X1;
  state.X2 = values.X2;
  state.Y1 = values.Y1;
  state.Y2 = values.Y2;
  state.R1 = values.R1;
  state.R2 = values.R2;
  state.S1 = values.S1;
  state.S2 = values.S2;
  state.AlfaLight = values.AlfaLight;
  state.BetaLight = values.BetaLight;
  state.Dist = values.Dist;
  state.VarK = values.VarK;
  state.VarN = values.VarN;
  state.VarT = values.VarT;
  return state;
}

TRunOutcome RunStart(const scene::TSceneValues& values, const TCompiledFormulas& formulas,
                     TViewState& state, const TRunBuffers& buffers, TRunPresentation& presentation,
                     threads::TWorkers& workers, TGridCache& grids, const std::atomic<bool>* stop,
                     const scene::TDrawOptions& options) {
  TRunOutcome run;
  try {
    Steps(values, formulas, state, buffers, presentation, workers, grids, stop, options, run);
  } catch (const numeric::FloatFaultError& error) {
    run.EndAtFault(error.fault);
    // A fault of the walk itself, between the points it evaluates.
    if (run.stage == TRunStage::Sampling && !run.point)
      run.point = TRunOutcome::TPoint{state.R, state.S};
  }
  return run;
}

}  // namespace render
