// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens the two windows through the desktop module, loaded only now.

namespace app {

// Returns the desktop program's exit code; with a message on stderr, 2 when
// its module is not installed (it comes in its own package) and 1 when it
// is there but cannot be loaded.
int RunDesktop(int argc, char** argv);

}  // namespace app
