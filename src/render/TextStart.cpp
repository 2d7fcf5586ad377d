// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/TextStart.h"

#include <utility>

#include "scene/CommonNotation.h"

namespace render {

std::array<std::string, 3> FormulaTexts(const scene::TPanelTexts& texts) {
  return {texts[scene::field::EditRovX], texts[scene::field::EditRovY], texts[scene::field::EditRovZ]};
}

// Needs a read that was refused: with neither an edit nor a parameter marked as not a number,
// `read.fault` is dereferenced and so must be set.
TRunResult RefusedRun(const scene::TControlsRead& read) {
  TRunResult result;
  TRunOutcome& run = result.outcome;
  run.stage = TRunStage::Reading;
  // parameterNotANumber is an index with negative for none, so 0 already names a refused
  // parameter.
  if (read.notANumber || read.parameterNotANumber >= 0) {
    run.end = TRunOutcome::End::Message;
    run.message = formula::TMessage::BadNumber;
    // Only one text is reported: an edit goes before a parameter when both are marked.
    if (read.notANumber)
      run.notANumber = TRunOutcome::TNotANumber{*read.notANumber, read.text};
    else
      run.parameterNotANumber =
          TRunOutcome::TParameterNotANumber{read.parameterNotANumber, read.text};
    // The view, the segment counts and the angles keep their defaults here; only a fault fills
    // them in.
    return result;
  }
  run.end = TRunOutcome::End::Fault;
  run.fault = *read.fault;
  run.faultField = read.faultField;
  result.view = ReadView(read.values);
  run.SegmR = read.values.SegmR;
  run.SegmS = read.values.SegmS;
  run.Alfa = read.values.Alfa;
  run.Beta = read.values.Beta;
  return result;
}

TRunResult StartFromTexts(TRenderer& renderer, const scene::TPanelTexts& typed, TPictureShape shape,
                          const scene::TDrawOptions& options, const std::atomic<bool>* stop,
                          TRunPresentation* presentation, image::TBitmap into) {
  // Numbers and formulas are both taken from these converted texts, never from `typed`.
  const scene::TPanelTexts texts = options.commonNotation ? scene::SystemTexts(typed, options.parameters.names) : typed;
  const scene::TControlsRead read = scene::ReadControls(texts, options.parameters);
  // Checked before the formulas are compiled, so a refused number is reported ahead of anything
  // wrong in them, and the renderer is not touched.
  if (!read.Read()) {
    TRunResult refused = RefusedRun(read);
    refused.picture = std::move(into);
    return refused;
  }
  return renderer.Run(read.values, CompileFormulas(FormulaTexts(texts)), shape, options, stop,
                      presentation, std::move(into));
}

}  // namespace render
