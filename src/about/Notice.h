// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's version and licence, as `tessaline --version` prints them
// and the view window's About box shows them.

#include <string_view>

namespace about {

// "tessaline 0.1": the first line of --version, which scripts read.
std::string_view VersionLine();

// The copyright and the licence, a few lines each ending in a line feed.
std::string_view LicenceNotice();

}  // namespace about
