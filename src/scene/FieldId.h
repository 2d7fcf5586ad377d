// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's edits by name, declared without their table (scene/Fields.h),
// for what names an edit and needs no more of the panel.

namespace scene::field {
enum Field : int;
}  // namespace scene::field
