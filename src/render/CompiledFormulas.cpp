// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/CompiledFormulas.h"

#include <utility>

namespace render {

// Moves the texts into the result and compiles them from there; leaving the loop at the first
// failure keeps message and stop describing the formula failed names.
TCompiledFormulas CompileFormulas(std::array<std::string, 3> texts) {
  TCompiledFormulas compiled;
  compiled.texts = std::move(texts);
  for (int f = 0; f < 3; ++f) {
    compiled.message = formula::CompileFormula(compiled.texts[f], compiled.codes[f], &compiled.stop);
    if (compiled.message == formula::TMessage::None) continue;
    compiled.failed = f;
    break;
  }
  return compiled;
}

}  // namespace render
