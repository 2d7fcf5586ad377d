// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The JSON report of one Start run: how it ended and the view state's
// figures at that moment.

#include <array>
#include <optional>
#include <ostream>
#include <string>

#include "messages/RunMessage.h"
#include "render/Renderer.h"
#include "render/StartRun.h"
#include "render/ViewState.h"

namespace cli {

// `shape` is the picture's: the pixel mapping is that of its painted size.
// `where` says where the run's message or fault arose; its position is
// reported counting the formula's characters from 1, as its text does.
// With `holes` it adds the facets left out and the first of them; with
// `formulas`, the x, y and z formulas the run ran (those translated from
// common notation).
void WriteRunReport(std::ostream& out, const render::TRunOutcome& run,
                    const messages::TMessageWhere& where, const render::TViewState& view,
                    render::TPictureShape shape, bool holes = false,
                    const std::optional<std::array<std::string, 3>>& formulas = std::nullopt);

}  // namespace cli
