#pragma once
// Typed numbers that break the number rule are read as the rule says, but
// never silently: the panel marks their edit and the command line warns.

#include <optional>
#include <string>
#include <string_view>

#include "ControlPanel/PanelDesign.h"

namespace panel {

// Whether a field holds a number (every edit but the three formulas).
bool IsNumberField(field::Field f);

// For a text that breaks the rule, the value it is read as, written as the
// shortest text that reads back to it ("628" for "6.28 "); nothing for a
// text that follows the rule, or whose digits overflow (the run reports it).
std::optional<std::string> MisreadNumber(std::string_view text);

}  // namespace panel
