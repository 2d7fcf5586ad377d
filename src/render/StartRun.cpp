// SPDX-License-Identifier: GPL-3.0-or-later
// The Start command in its order: check and read the panel, show and clear
// the picture, set up the view, compile, check the grid, sample and paint.

#include "render/StartRun.h"

#include <cmath>

#include "scene/CommonNotation.h"
#include "scene/NumberCheck.h"
#include "render/GridCache.h"
#include "render/RunFrame.h"
#include "render/SurfaceSteps.h"
#include "render/TypedRange.h"
#include "raster/PictureRows.h"
#include "raster/Raster.h"
#include "numeric/Checked.h"
#include "numeric/NumberRule.h"

namespace render {

using scene::FirstNonNumber;
using scene::IsNumber;
using scene::SystemTexts;
using scene::TDrawOptions;
using scene::TPanelTexts;
using scene::TParameters;
namespace field = scene::field;
using scene::kParameterCount;
using threads::TWorkers;

using formula::TMessage;
using numeric::Extended;

namespace {

// A number edit's value; every one was checked to hold a number.
Extended Number(const std::string& text) { return numeric::ReadNumber(text).value(); }

// The ranges, the window and the counts are kept to 40 significant bits.
double Narrowed(const std::string& text) { return numeric::Narrow40(Number(text)); }

double Plain(const std::string& text) { return numeric::StoreDouble(Number(text)); }

// Copies every edit into the view state or into the run's own values; a
// fault names the edit being read. K, N and T take the parameters' values.
void ReadControls(const TPanelTexts& t, const TParameters& parameters, TViewState& state,
                  TRunOutcome& run) {
  using namespace field;
  const auto narrowed = [&](Field f) { return run.faultField = f, Narrowed(t[f]); };
  const auto plain = [&](Field f) { return run.faultField = f, Plain(t[f]); };
  state.X1 = narrowed(EditX1);
  state.X2 = narrowed(EditX2);
  state.Y1 = narrowed(EditY1);
  state.Y2 = narrowed(EditY2);
  state.R1 = narrowed(EditR1);
  state.R2 = narrowed(EditR2);
  state.S1 = narrowed(EditS1);
  state.S2 = narrowed(EditS2);
  run.SegmR = numeric::TruncInt32(narrowed(EditSegmR));
  run.SegmS = numeric::TruncInt32(narrowed(EditSegmS));
  run.Alfa = plain(EditAlfa);
  run.Beta = plain(EditBeta);
  state.AlfaLight = plain(EditAlfaLight);
  state.BetaLight = plain(EditBetaLight);
  state.Dist = plain(EditD);
  run.faultField.reset();
  state.VarK = Plain(parameters.texts[0]);
  state.VarN = Plain(parameters.texts[1]);
  state.VarT = Plain(parameters.texts[2]);
}

// The first parameter whose text is not a number, or -1.
int FirstNonNumberParameter(const TParameters& parameters) {
  for (int p = 0; p < kParameterCount; ++p)
    if (!IsNumber(parameters.texts[p])) return p;
  return -1;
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

// Compiles x, y and z in turn; false at the first message.
bool Compile(const TPanelTexts& t, TRunCodes& codes, TRunOutcome& run) {
  for (run.formula = 0; run.formula < 3; ++run.formula) {
    const std::string& text = t[scene::kFormulaFields[run.formula]];
    std::size_t stop = 0;
    run.message = formula::CompileFormula(text, codes[run.formula], &stop);
    if (run.message != TMessage::None) {
      run.compiledText = text;
      run.compileStop = stop;
      return false;
    }
  }
  run.formula = -1;
  return true;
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
bool SampleWalkedGrid(const TPanelTexts& texts, const TRunCodes& codes, TViewState& state,
                      const TRunBuffers& buffers, TWorkers& workers, TGridCache& grids,
                      const std::atomic<bool>* stop, const TDrawOptions& options,
                      TRunOutcome& run) {
  run.stage = TRunStage::Sizing;
  const TGridCheck grid = CheckGrid(state, run.SegmR, run.SegmS);
  if (grid.problem != TGridMessage::None) return Refuse(run, grid);

  run.stage = TRunStage::Sampling;
  {
    const std::shared_ptr<const TCornerValues> values = grids.Values(
        GridKey(texts, state, run.SegmR, run.SegmS), codes, state, grid.corners, workers, stop);
    if (!values) return false;  // stopped while evaluating
    if (!SampleGrid(*values, state, buffers.facets, run, workers, options.holes))
      return Stop(run, TMessage::None);
  }  // values the cache does not keep are let go before the painting
  return true;
}

// The grid of exactly the typed segments; false when it ended the run.
bool SampleExactRange(const TPanelTexts& texts, const TRunCodes& codes, TViewState& state,
                      const TRunBuffers& buffers, TGridCache& grids,
                      const std::atomic<bool>* stop, const TDrawOptions& options,
                      TRunOutcome& run) {
  run.stage = TRunStage::Sizing;
  if (const TGridCheck grid = TypedRangeProblem(state, run.SegmR, run.SegmS);
      grid.problem != TGridMessage::None)
    return Refuse(run, grid);
  run.stage = TRunStage::Sampling;
  const std::shared_ptr<const TTypedPoints> points = grids.TypedPoints(
      GridKey(texts, state, run.SegmR, run.SegmS), codes, state, run.SegmR, run.SegmS, stop);
  if (!points) return false;  // stopped while evaluating
  return SampleTypedRange(*points, state, run.SegmR, run.SegmS, buffers.facets, run,
                          options.holes) ||
         Stop(run, TMessage::None);
}

// The steps in order; false when one ended the run with a message.
bool Steps(const TPanelTexts& texts, TViewState& state, const TRunBuffers& buffers,
           TRunPresentation& presentation, TWorkers& workers, TGridCache& grids,
           const std::atomic<bool>* stop, const TDrawOptions& options, TRunOutcome& run) {
  run.stage = TRunStage::Reading;
  // A text that is not a number is refused before anything is written.
  if (const std::optional<field::Field> f = FirstNonNumber(texts)) {
    run.notANumber = TRunOutcome::TNotANumber{*f, texts[*f]};
    return Stop(run, TMessage::BadNumber);
  }
  if (const int p = FirstNonNumberParameter(options.parameters); p >= 0) {
    run.parameterNotANumber = TRunOutcome::TParameterNotANumber{p, options.parameters.texts[p]};
    return Stop(run, TMessage::BadNumber);
  }
  ReadControls(texts, options.parameters, state, run);
  presentation.Show();
  raster::ClearPicture(buffers.picture, {255, 255, 230},
                        raster::RowSpread(workers, buffers.picture.Stride()));

  if (StopAsked(stop)) return false;
  run.stage = TRunStage::SettingUp;
  SetUp(state, run, buffers.picture, options.lightFollowsView);
  state.SoftLight = options.light == TDrawOptions::Light::Soft;

  run.stage = TRunStage::Compiling;
  TRunCodes codes;
  if (!Compile(texts, codes, run)) return Stop(run, TMessage::None);

  if (options.exactRange ? !SampleExactRange(texts, codes, state, buffers, grids, stop, options,
                                             run)
                         : !SampleWalkedGrid(texts, codes, state, buffers, workers, grids, stop,
                                             options, run))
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
    presentation.Repaint(true);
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

TRunOutcome RunStart(const TPanelTexts& texts, TViewState& state, const TRunBuffers& buffers,
                     TRunPresentation& presentation, TWorkers& workers, TGridCache& grids,
                     const std::atomic<bool>* stop, const TDrawOptions& options) {
  TRunOutcome run;
  try {
    Steps(options.commonNotation ? SystemTexts(texts, options.parameters.names) : texts, state, buffers, presentation,
          workers, grids, stop, options, run);
  } catch (const numeric::FloatFaultError& error) {
    run.EndAtFault(error.fault);
    // A fault of the walk itself, between the points it evaluates.
    if (run.stage == TRunStage::Sampling && !run.point)
      run.point = TRunOutcome::TPoint{state.R, state.S};
  }
  return run;
}

}  // namespace render
