// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edit a Start run's message is about, for the panel to put the focus
// on after the box: the edit that holds no number, the formula that failed,
// for the grid's messages the range or segments edit concerned, or the
// edit a fault while reading the panel or setting up the view arose from.

#include <optional>

#include "scene/Fields.h"
#include "render/StartRun.h"
#include "render/ViewState.h"

namespace render {

// Nothing when the run painted or its end concerns no single edit. `state`
// holds the ranges the run read.
std::optional<scene::field::Field> MessageField(const TRunOutcome& run,
                                         const render::TViewState& state);

}  // namespace render
