#pragma once
// Opens the two windows through the desktop module, loaded only now.

namespace app {

// Returns the desktop program's exit code, or 1 with a message on stderr
// when its module cannot be loaded.
int RunDesktop(int argc, char** argv);

}  // namespace app
