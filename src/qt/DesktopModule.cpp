// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program as a module of its own: the command line loads it only
// when it opens the windows, so that `render` and `eval` never load Qt or a
// window system's libraries.

#include "qt/Desktop.h"

extern "C" __attribute__((visibility("default"))) int tessaline_run_desktop(int argc,
                                                                            char** argv) {
  return qt::RunDesktop(argc, argv);
}
