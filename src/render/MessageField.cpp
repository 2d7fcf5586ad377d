// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/MessageField.h"

#include <cstdlib>

#include "render/Facets.h"

namespace render {

namespace field = scene::field;

using formula::TMessage;

std::optional<field::Field> MessageField(const TRunOutcome& run,
                                         const render::TViewState& state) {
  using namespace field;
  if (run.end == TRunOutcome::End::Painted) return std::nullopt;
  if (run.notANumber) return run.notANumber->field;
  if (run.faultField) return run.faultField;
  if (run.formula >= 0 && run.formula < 3) {
    constexpr Field formulas[] = {EditRovX, EditRovY, EditRovZ};
    return formulas[run.formula];
  }
  if (run.end != TRunOutcome::End::Message) return std::nullopt;
  // The r side first, as the grid check looks at it first.
  const bool rEqual = state.R1 == state.R2 && run.SegmR != 0;
  const bool rBackward = run.SegmR < 0 && state.R2 > state.R1;
  switch (run.message) {
    case TMessage::ZeroRange: return rEqual ? EditR2 : EditS2;
    case TMessage::NegativeCount: return rBackward ? EditSegmR : EditSegmS;
    case TMessage::TooManySegments:
      // Rows are r, columns s; a count beyond the grid's names its side.
      return (run.gridMemory && run.gridMemory->Refused()) ||
                     std::abs(static_cast<long long>(run.SegmR)) > run.mostSegmR
                 ? EditSegmR
                 : EditSegmS;
    default: return std::nullopt;
  }
}

}  // namespace render
