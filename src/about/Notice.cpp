// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/Notice.h"

namespace about {

std::string_view VersionLine() { return "tessaline " TESSALINE_VERSION; }

// The GNU coding standards' wording for --version.
std::string_view LicenceNotice() {
  return "Copyright (C) 2026 Tessaline developers\n"
         "License GPL-3.0-or-later: GNU GPL version 3 or later "
         "<https://www.gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace about
